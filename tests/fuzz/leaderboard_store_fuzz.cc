#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/io/data_folder.h"
#include "game/net/leaderboards/leaderboard_outbox.h"
#include "game/net/leaderboards/pp_board_requests.h"
#include "game/ranking/player_pp_system.h"
#include "game/storage/dat_file_store.h"
#include "game/storage/player_data_store.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"
#include "game/ui/ranking/song_pp_ranking_controller.h"

namespace {

using tapline::LeaderboardOutbox;
using tapline::OutboxPost;

std::filesystem::path OutboxPath() {
  const engine::Result<std::filesystem::path> path =
      tapline::DatFileStore::PathOf(LeaderboardOutbox::kFileName);
  if (!path) std::abort();
  return path.Value();
}

size_t CountOf(const std::vector<OutboxPost>& posts, const OutboxPost& key, float atLeast) {
  size_t count = 0;
  for (const OutboxPost& post : posts)
    if (post.kind == key.kind && post.board == key.board && post.entry == key.entry && post.value >= atLeast)
      ++count;
  return count;
}

// The outbox file as the next start finds it: read or moved aside, then a failed post kept and its answer
// taking it out again, whatever the file held.
void UseOutbox(std::string_view bytes) {
  const std::filesystem::path path = OutboxPath();
  std::filesystem::path aside = path;
  aside += ".unreadable";
  std::error_code error;
  std::filesystem::remove(aside, error);
  std::filesystem::create_directories(path.parent_path(), error);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const std::vector<OutboxPost> found = LeaderboardOutbox::Pending();
  if (std::filesystem::exists(aside) == std::filesystem::exists(path)) std::abort();
  if (LeaderboardOutbox::Pending().size() != found.size()) std::abort();

  OutboxPost post;
  post.kind = "PostTotalPP";
  post.board = "fuzz-board";
  post.entry = found.empty() ? "fuzz-entry" : found.front().entry;
  post.value = 7;
  post.request = "{}";
  LeaderboardOutbox::Keep(post);
  if (CountOf(LeaderboardOutbox::Pending(), post, post.value) == 0) std::abort();
  LeaderboardOutbox::Drop(post.kind, post.board, post.entry, std::numeric_limits<float>::max());
  if (CountOf(LeaderboardOutbox::Pending(), post, -std::numeric_limits<float>::max()) != 0) std::abort();
  for (const OutboxPost& kept : LeaderboardOutbox::Pending())
    if (!std::isfinite(kept.value)) std::abort();
  std::filesystem::remove(path, error);
}

// A player's cached song-PP board as its screen reads it: every row's song, difficulty, speed, score and
// weight.
void ShowSongBoard(std::string_view text) {
  tapline::PlayerDataStore::SetSongPPCache("fuzz", text);
  const engine::Result<tapline::GetPlayerPPLeaderboardResponse> board =
      engine::FromJson<tapline::GetPlayerPPLeaderboardResponse>(
          tapline::PlayerDataStore::GetSongPPCache("fuzz"));
  if (!board) return;
  int index = 0;
  for (const tapline::LeaderboardSongPP& entry : board.Value().TopPlayers()) {
    (void)entry.PlayerId();
    (void)entry.Speed();
    (void)entry.MaxScore();
    (void)entry.GameDifficult();
    if (tapline::SongPPRankingController::WeightOf(index++) < 0) std::abort();
  }
}

// The cached total-PP board: the list below the podium holds the board past its top three, then the
// position entries it lacks.
void ShowTotalBoard(std::string_view text) {
  tapline::PlayerDataStore::SetTotalPPCache(text);
  const engine::Result<tapline::GetTotalPPLeaderboardResponse> board =
      engine::FromJson<tapline::GetTotalPPLeaderboardResponse>(tapline::PlayerDataStore::GetTotalPPCache());
  if (!board) return;
  const size_t listed = tapline::PlayerPPRankingController::ListEntriesOf(board.Value()).size();
  const size_t boardRows = board.Value().board.size();
  if (listed > (boardRows > 3 ? boardRows - 3 : 0) + board.Value().playerPosition.size()) std::abort();
}

// The stored top-PP list: its weighted total and a new best entering it.
void UseTopPP(std::string_view text) {
  tapline::PlayerDataStore::SetPlayerPPList(text);
  if (tapline::PlayerPPSystem::GetTotalPP() < 0) std::abort();
  (void)tapline::PlayerPPSystem().TryUpdateTopPP("fuzz-song", 500);
  const tapline::ListPlayerPPData after = tapline::PlayerPPSystem::LoadTopPPList();
  for (size_t i = 1; i < after.listPlayerPP.size(); ++i)
    if (after.listPlayerPP[i - 1].pp < after.listPlayerPP[i].pp) std::abort();
  if (tapline::PlayerPPSystem::GetTotalPP() < 0) std::abort();
}

}  // namespace

// What the leaderboards keep on the device may be damaged or planted: the outbox file, the cached boards
// and the top-PP list read or fall back cleanly. The first byte picks the store.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tapline-leaderboard-store-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    engine::DataFolder::SetRoot(pattern);
    static const std::string folder = pattern;
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(folder, error);
    });
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      UseOutbox(text);
      break;
    case 1:
      ShowSongBoard(text);
      break;
    case 2:
      ShowTotalBoard(text);
      break;
    default:
      UseTopPP(text);
      break;
  }
  return 0;
}
