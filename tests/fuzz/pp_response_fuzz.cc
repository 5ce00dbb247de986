#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/text_helper.h"
#include "game/net/http/rest_service_base.h"
#include "game/net/leaderboards/game_mode_board_requests.h"
#include "game/net/leaderboards/game_mode_leaderboard.h"
#include "game/net/leaderboards/pp_board_requests.h"
#include "game/net/leaderboards/song_board_requests.h"

namespace {

// Any bytes end in exactly one callback, the record only when it was read whole.
template <class Record, class Visit>
void Deliver(std::string_view text, Visit visit) {
  int calls = 0;
  tapline::RestServiceBase::Deliver<Record>(
      "fuzz", text,
      [&](const Record& record) {
        ++calls;
        visit(record);
      },
      [&calls](const tapline::RequestError&) { ++calls; });
  if (calls != 1) std::abort();
}

// The descriptors of a board's entries, taken apart as the screens do.
template <class Entry>
void ReadDescriptors(const std::vector<Entry>& board) {
  for (const Entry& entry : board) {
    if (tapline::DescriptorPieces(entry.playerId).empty()) std::abort();
  }
}

void ReadSongDescriptors(const std::vector<tapline::LeaderboardSongPP>& board) {
  for (const tapline::LeaderboardSongPP& entry : board) {
    (void)entry.PlayerId();
    (void)entry.GameDifficult();
    (void)entry.MaxScore();
    if (entry.Speed().empty() && entry.playerId.find('_') == std::string::npos) std::abort();
  }
}

// A mode board as its screen takes it: cached, sorted highest first (whatever the scores, NaN included),
// each score written as a row shows it.
void ShowModeBoard(const std::vector<tapline::LeaderboardPlayer>& board) {
  ReadDescriptors(board);
  tapline::RiduzIvuFreePlayModeLeaderboard source;
  source.OnScorePosted(board, 1);
  const std::vector<tapline::LeaderboardPlayer> sorted = source.TopPlayers();
  if (sorted.size() != board.size()) std::abort();
  for (size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i - 1].score < sorted[i].score) std::abort();
  for (const tapline::LeaderboardPlayer& player : sorted)
    if (tapline::TextHelper::FormatThousands(player.score).empty()) std::abort();
}

}  // namespace

// The leaderboard services' answers are server data. The first byte picks the record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
    case 0:
      Deliver<tapline::PostPlayerPPResponse>(text, [](const auto& r) { ReadSongDescriptors(r.board); });
      break;
    case 1:
      Deliver<tapline::GetTotalPPLeaderboardResponse>(text, [](const auto& r) {
        ReadDescriptors(r.board);
        ReadDescriptors(r.playerPosition);
      });
      break;
    case 2:
      Deliver<tapline::GetSongLeaderboardResponse>(text, [](const auto& r) { ReadDescriptors(r.board); });
      break;
    case 3:
      Deliver<tapline::GetGameModeLeaderboardResponse>(text,
                                                       [](const auto& r) { ShowModeBoard(r.topPlayers); });
      break;
    default:
      Deliver<tapline::PostGameModeScoreResponse>(text, [](const auto& r) { ShowModeBoard(r.topPlayers); });
      break;
  }
  return 0;
}
