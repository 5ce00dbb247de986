#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/debug/debug_console.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/song.h"
#include "game/devtools/debug_list.h"
#include "game/devtools/game_debug_panel.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace {

constexpr float kSongSeconds = 20;

void Check(bool condition) {
  if (!condition) std::abort();
}

// One playing song for the whole run: a World per input would spend the run on loading.
struct PlayingScene {
  PlayingScene() {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    tapline::PlayerDataStore::IsDebugMode = true;
    engine::DebugConsole::SetEnabled(true);
    engine::Screen::SetResolution(8, 8);
    world = std::make_unique<engine::World>();
    scene = std::make_unique<tapline::testing::GameplayScene>();
    song.id = "fuzz";
    scene->StartSong(song, tapline::testing::DenseChart(40, 0.4f), kSongSeconds);
    for (int i = 0; i < 600 && !scene->IsMusicPlaying(); ++i) world->Step(1.0 / 60.0);
    Check(scene->IsMusicPlaying());
    panel = engine::GameObject::Create("DebugPanel")->AddComponent<tapline::GameDebugPanel>();
    tapline::DebugList::RegisterCommands();
  }
  std::unique_ptr<engine::World> world;
  std::unique_ptr<tapline::testing::GameplayScene> scene;
  tapline::Song song;
  tapline::GameDebugPanel* panel = nullptr;
};

}  // namespace

// Debug command text is typed input: "dst" with any argument, and the same text typed into the debug
// panel's skip, is refused (logged) or skips within the song, never crashes or loops (the time-out catches
// a replay that does not end); every command of the debug list takes the same text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static PlayingScene playing;
  tapline::GameController* controller = playing.scene->controller;
  tapline::MusicController* music = playing.scene->music;
  controller->SeekToTime(1);
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)engine::DebugConsole::Execute("dst " + text);
  const auto checkWithinSong = [&] {
    const float time = music->GetCurrentTimePlay();
    Check(std::isfinite(time) && time >= 0 && time <= kSongSeconds);
    Check(std::isfinite(controller->elapsedPlayTime));
  };
  checkWithinSong();
  controller->SeekToTime(1);
  playing.panel->OnSkipTimeClick(text);
  checkWithinSong();
  // Every command of the debug list with the same argument: refused or run, never a crash.
  for (const char* code : {"kc", "uw", "un", "sc", "uac", "dct", "drt", "dsc", "dgpp", "duac", "dgvi"})
    (void)engine::DebugConsole::Execute(std::string(code) + " " + text);
  checkWithinSong();
  playing.world->Step(1.0 / 60.0);
  return 0;
}
