#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/record_json.h"
#include "game/net/leaderboards/pp_board_requests.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"

namespace tapline {
namespace {

// A total-PP answer of 1000 board entries and 1000 position entries, every other one of them on the board.
std::string TotalAnswer() {
  nlohmann::json board = nlohmann::json::array();
  nlohmann::json positions = nlohmann::json::array();
  for (int i = 0; i < 1000; ++i) {
    board.push_back({{"playerId", "device-" + std::to_string(i) + "_Player " + std::to_string(i) + "_icon"},
                     {"index", i + 1},
                     {"score", 90000 - i}});
    const int player = i % 2 == 0 ? i : 1000 + i;
    positions.push_back({{"playerId", "device-" + std::to_string(player) + "_Player_icon"},
                         {"index", player + 1},
                         {"score", 90000 - player}});
  }
  return nlohmann::json{{"board", board}, {"playerPosition", positions}}.dump();
}

// The list of the total-PP ranking from a cached answer: the read of the answer, then the board's rows
// after the podium and the positions it lacks.
void BM_TotalPPListFromCachedAnswer(benchmark::State& state) {
  const std::string answer = TotalAnswer();
  for (auto _ : state) {
    engine::Result<GetTotalPPLeaderboardResponse> response =
        engine::FromJson<GetTotalPPLeaderboardResponse>(answer);
    benchmark::DoNotOptimize(PlayerPPRankingController::ListEntriesOf(response.Value()));
  }
}
BENCHMARK(BM_TotalPPListFromCachedAnswer)->Unit(benchmark::kMillisecond);

// The merge alone, over an answer already read.
void BM_TotalPPListMerge(benchmark::State& state) {
  const GetTotalPPLeaderboardResponse response =
      engine::FromJson<GetTotalPPLeaderboardResponse>(TotalAnswer()).Value();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPPRankingController::ListEntriesOf(response));
}
BENCHMARK(BM_TotalPPListMerge)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline
