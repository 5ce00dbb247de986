#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/song.h"
#include "game/modes/character_test/character_simulator_music_controller.h"
#include "game/modes/character_test/character_test_simulator_game_controller.h"
#include "game/modes/html5/html5_game.h"
#include "game/scenes/game_scene.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline {
namespace {

// The web game host reads its page in one piece before handing it to the view: a 5 MB page (a game with
// its pictures inlined) per iteration.
void BM_ReadWebGamePage(benchmark::State& state) {
  const auto bytes = static_cast<size_t>(state.range(0));
  engine::testing::TempFolder folder;
  const std::string path = (folder / "page.html").string();
  std::string page = "<!DOCTYPE html><html><body><script>var art='";
  page.resize(bytes - 30, 'x');
  page += "';</script></body></html>";
  if (!engine::Files::WriteAllText(path, page, folder.Path())) {
    state.SkipWithError("the page could not be written");
    return;
  }
  for (auto _ : state) {
    engine::Result<std::string> read = Html5Game::ReadPageFile(path);
    if (!read || read.Value().size() != page.size()) state.SkipWithError("the page did not read whole");
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ReadWebGamePage)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

// The character test's per-frame work while a song of range(0) notes plays on its silent clock: the wait
// rule (does a pending note stand near the line?) and the search for the notes a press would take, over
// the notes then on screen (the song standing at its first note, the chart's next notes spawned).
void BM_CharacterTestWaitRule(benchmark::State& state) {
  constexpr double kFrame = 1.0 / 60.0;
  const auto notes = static_cast<int>(state.range(0));
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  engine::Screen::SetResolution(8, 8);
  GameSceneParts parts;
  parts.music = [](engine::GameObject& object) -> MusicController* {
    return object.AddComponent<CharacterSimulatorMusicController>();
  };
  testing::GameplayScene scene(ComposeGameScene(
      nullptr, NoteTravel::kDown,
      [](engine::GameObject& object) -> GameController* {
        return object.AddComponent<CharacterTestSimulatorGameController>();
      },
      parts));
  auto* test = static_cast<CharacterTestSimulatorGameController*>(scene.controller);
  world->Step(kFrame);
  Song song;
  song.id = "bench";
  scene.StartSong(song, testing::DenseChart(notes, 0.035f), 400);
  using State = GameController::GameState;
  // Without a tap the song stands still at its first note, with the notes after it spawned on screen.
  for (int i = 0; i < 60 * 30 && test->gameState != State::PAUSE_TUTORIAL; ++i) world->Step(kFrame);
  if (test->gameState != State::PAUSE_TUTORIAL) {
    state.SkipWithError("the song did not stand still at its first note");
    return;
  }
  size_t found = 0;
  for (auto _ : state) {
    test->ResumeTutorial();
    test->PauseAtPendingNote();
    found += test->FindNotesForFinger(false, false, 0).size();
  }
  benchmark::DoNotOptimize(found);
  state.counters["notes"] = notes;
  state.counters["pending"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CharacterTestWaitRule)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline
