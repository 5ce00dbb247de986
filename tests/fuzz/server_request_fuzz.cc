#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "server/board_posts.h"
#include "server/request_parsing.h"

using namespace tapline::server;

namespace {

// One known song ("night+glow" as posted) whose every difficulty allows a score of 5000 and a max PP of 300.
const PostLimits kLimits{[](std::string_view posted) -> std::optional<SongLimit> {
                           if (posted != "night+glow") return std::nullopt;
                           SongLimit song{"night_glow", {}};
                           for (DifficultyLimit& d : song.difficulties) d = {100, 5000, 300};
                           return song;
                         },
                         [] { return int64_t{5000}; }};

// A board post taken is whole, and within the limits; a refused one says why with a 400 or a 422.
void CheckBoardPost(const CheckedPost& checked) {
  if (!checked.value) {
    if (checked.error.empty() || (checked.status != 400 && checked.status != 422)) std::abort();
    return;
  }
  const BoardPost& post = *checked.value;
  if (post.kind == BoardPostKind::kPlayerInfo) return;
  if (post.board.empty() || post.entry.entry.empty() || !(post.entry.score >= 0)) std::abort();
  if (post.kind == BoardPostKind::kSongScore && post.entry.score > 5000) std::abort();
  if (post.kind == BoardPostKind::kPlayerPP && post.entry.score > 301) std::abort();
}

}  // namespace

// What the reference server reads from a request: a file name, a Range header against a body size, the
// supporter, callback, backup, player-info and banner-count bodies, the board posts and the board queries'
// counts and keys. The first byte picks which; for a range the next two bytes are the body size. Every
// answer must be a value or a refusal with a reason, a range must lie in the body, and a board post taken
// must be within its song's limits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 12) {
    case 0:
      if (IsPlainFileName(text) && (text.find('/') != std::string_view::npos || text.starts_with(".")))
        std::abort();
      break;
    case 1: {
      if (text.size() < 2) return 0;
      const uint64_t bodySize =
          static_cast<uint8_t>(text[0]) | (static_cast<uint64_t>(static_cast<uint8_t>(text[1])) << 8);
      const RangeAsk ask = ParseRange(text.substr(2), bodySize);
      if (const ByteSpan* span = std::get_if<ByteSpan>(&ask)) {
        if (span->first > span->last || span->last >= bodySize) std::abort();
      }
      break;
    }
    case 2: {
      const Parsed<FeedbackRecord> feedback = ParseFeedback(text);
      if (!feedback && feedback.error.empty()) std::abort();
      if (feedback &&
          (feedback.value->deviceId.empty() || feedback.value->type < 0 || feedback.value->type > 2))
        std::abort();
      break;
    }
    case 3: {
      const bool needsEmail = size % 2 == 0;
      const Parsed<DeviceRequest> device = ParseDeviceRequest(text, needsEmail);
      if (!device && device.error.empty()) std::abort();
      if (device && device.value->deviceId.empty()) std::abort();
      break;
    }
    case 5: {
      const Parsed<BackupUpload> backup = ParseBackupUpload(text);
      if (!backup && backup.error.empty()) std::abort();
      if (backup && (backup.value->deviceId.empty() || backup.value->backupId.empty() ||
                     backup.value->entries.size() > kMaxBackupEntries))
        std::abort();
      if (backup) {
        for (const BackupRow& row : backup.value->entries)
          if (row.key.empty() || row.key.size() > kMaxBackupTextBytes ||
              row.data.size() > kMaxBackupTextBytes)
            std::abort();
      }
      if (!backup && backup.status != 400 && backup.status != 413) std::abort();
      break;
    }
    case 6: {
      const Parsed<PlayerInfoPost> post = ParsePlayerInfoPost(text);
      if (!post && post.error.empty()) std::abort();
      if (post && (post.value->leaderboardKey.empty() || post.value->row.userKey.empty() ||
                   post.value->row.value < INT32_MIN || post.value->row.value > INT32_MAX))
        std::abort();
      break;
    }
    case 7: {
      const Parsed<std::map<std::string, BannerCount>> counts = ParseBannerCounts(text);
      if (!counts && counts.error.empty()) std::abort();
      if (counts) {
        for (const auto& [bannerId, count] : *counts.value) {
          if (bannerId.empty() || count.clicked < 0 || count.viewed < 0) std::abort();
        }
      }
      break;
    }
    case 8:
      CheckBoardPost(ReadBoardPost(text, "pp10", kLimits));
      break;
    case 9: {
      const CheckedPost checked = ReadGameModePost(text, kLimits);
      CheckBoardPost(checked);
      if (checked.value && (checked.value->entry.score > 5000 || !checked.value->board.starts_with("mode_")))
        std::abort();
      break;
    }
    case 10:
      if (const std::optional<int64_t> count = ParseCount(text); count && (*count < 0 || *count > 999999))
        std::abort();
      break;
    case 11:
      if (const std::optional<std::string> song = SongOfBoard(text, "app"); song && song->empty())
        std::abort();
      break;
    default: {
      const Parsed<std::vector<std::string>> functions = NamedFunctions(text);
      if (!functions && functions.error.empty()) std::abort();
      break;
    }
  }
  return 0;
}
