#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "game/core/game_config.h"
#include "game/menus/home/leaderboard_controller.h"
#include "game/scenes/leaderboard_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

constexpr int kPlayers = 1000;
constexpr double kFrame = 1.0 / 60.0;

// The game-mode leaderboard screen as composed, drawn headless on a 540 × 960 phone, holding a board of
// 1,000 players (no server: the board is handed to the screen as its fetch would).
struct Board {
  engine::World world;
  LeaderboardController* screen = nullptr;
  int savedCalls = GameConfig::IS_CALL_API_REQUEST;

  Board() {
    engine::PlayerPrefs::Use(nullptr);
    GameConfig::IS_CALL_API_REQUEST = 0;
    engine::Screen::SetResolution(540, 960);
    world.Service<engine::Renderer>();
    engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
    screen = ComposeLeaderboardScreen(canvas->GetTransform());
    world.Step(kFrame);
    for (int i = 0; i < kPlayers; ++i) {
      LeaderboardPlayer player;
      player.playerId = "device-" + std::to_string(i);
      player.name = "Player " + std::to_string(i * 7919 % kPlayers);
      player.score = static_cast<float>(2000000 - 1731 * i);
      screen->players.push_back(player);
    }
    screen->scroller->ReloadData();
    world.Step(kFrame);
  }
  ~Board() {
    GameConfig::IS_CALL_API_REQUEST = savedCalls;
    engine::Screen::Reset();
  }
};

// One frame, drawn, of scrolling through the 1,000 rows two rows a frame: the rows that come into view take
// recycled cells and are filled (rank, name, score, avatar).
void BM_LeaderboardScrollFrame(benchmark::State& state) {
  Board board;
  engine::RecyclingListView& list = *board.screen->scroller;
  float position = 0;
  for (auto _ : state) {
    position += 2 * LeaderboardController::kRowHeight;
    if (position > list.ScrollSize()) position = 0;
    list.SetScrollPosition(position);
    board.world.Step(kFrame);
  }
  state.SetLabel(std::to_string(list.NumberOfCells()) + " rows");
}
BENCHMARK(BM_LeaderboardScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
