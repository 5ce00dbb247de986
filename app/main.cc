#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/app_options.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/io/async_file_operation.h"
#include "engine/io/atomic_write.h"
#include "engine/io/data_folder.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/heap_settings.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_window.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/render/renderer.h"
#include "engine/services/browser_web_view.h"
#include "engine/services/services.h"
#include "engine/services/simulated_mediation.h"
#include "game/catalogue/beatmap_import.h"
#include "game/scenes/game_scenes.h"

namespace {

void OpenPreferences() {
  if (auto store = engine::SqlitePreferenceStore::Open(engine::DataFolder::Path())) {
    engine::SqlitePreferenceStore& opened = *store.Value();
    opened.KeepLogAtClose();
    engine::PlayerPrefs::Use(std::move(store).Value());
    // Once the stored values are read, so no read meets the worker's write.
    opened.StartLogAhead();
  } else
    std::cerr << "tapline: preferences are kept in memory only: " << store.ErrorMessage() << "\n";
}

void OpenFirstScene() {
  if (engine::SceneManager::Exists(tapline::kFirstScene))
    engine::SceneManager::LoadScene(tapline::kFirstScene);
}

// Out at once, before the quit's work and the exit's saving: the start-up benchmarks time this line.
void ReportFramesRun(engine::World& world, const char* kind) {
  std::printf("Tapline %s run: %lld frames, %.2f s of game time, scene '%s', %zu objects\n", kind,
              static_cast<long long>(engine::Time::FrameCount()), engine::Time::GameTime(),
              engine::SceneManager::ActiveSceneName().c_str(), world.ObjectCount());
  std::fflush(stdout);
}

// The end of a run once the quit's saving is done: the file writes under way are finished, the
// preferences' file is closed (what is left committed) and the output flushed, and the process ends
// without freeing the world, which the system takes back whole and faster: the tear-down runs no hooks
// and saves nothing. A window's run ends so too: the display server takes back the window and its GL
// context with the connection, and the sound card (whose close, begun at the quit, waits for two more
// blocks to play) is closed by the system, ending the sound at once. The sanitizer builds keep the
// tear-down, so their leak check still covers it.
void ExitWithoutTearDown(int code) {
#if !defined(__SANITIZE_ADDRESS__)
  engine::AsyncFileOperation::WaitForAll();
  engine::PlayerPrefs::Use(nullptr);
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(code);
#else
  (void)code;
#endif
}

int RunWindow(engine::World& world, engine::SdlWindow& window, std::optional<int> frames) {
  world.Service<engine::Renderer>().AttachWindow(window);
  // The card opens beside the first frames; the game keeps time on the virtual device until then.
  world.Service<engine::AudioSystem>().OpenSdlDevice({}, [](const engine::Status& sound) {
    if (!sound) std::cerr << "tapline: no sound card, playing silently: " << sound.ErrorMessage() << "\n";
  });
  auto last = std::chrono::steady_clock::now();
  engine::FramePacer pacer;  // the frame rate chosen in the settings
  // The frame clock now: its reading at the last frame's start plus the real time since.
  auto frameClockNow = [&last] {
    return engine::Time::State().unscaledTime +
           std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count();
  };
  for (int shown = 0; (!frames || shown < *frames) &&
                      window.PumpEvents(engine::Input::State(), frameClockNow()) && !world.IsQuitting();
       ++shown) {
    pacer.BeginFrame();
    auto now = std::chrono::steady_clock::now();
    world.Step(std::chrono::duration<double>(now - last).count());
    last = now;
    window.Present();
    if (shown == 0) {
      // The GL driver is loaded and has compiled the first frame's states. Its compiler's hundreds of
      // 70-150 KiB working blocks reuse the heap under glibc's moving threshold; mapped and faulted in
      // anew each time under the game's, they made the first present 6-11 ms later. Those it freed go
      // back with the trim.
      engine::HeapSettings::KeepLargeBlocksMapped();
      engine::HeapSettings::HandBackFreePages();
    }
    if (!frames || shown + 1 < *frames) pacer.EndFrame();  // no wait after the last frame asked for
  }
  ReportFramesRun(world, "window");
  world.Quit();
  return 0;
}

int RunHeadless(engine::World& world, const tapline::AppOptions& options) {
  engine::Screen::SetResolutions({{540, 960, 60}});  // a display of the common phone rate
  std::optional<engine::InputScript> script;
  if (options.input) {
    auto loaded = engine::InputScript::Load(*options.input);
    if (!loaded) {
      std::cerr << "tapline: input script " << *options.input << ": " << loaded.ErrorMessage() << "\n";
      return 2;
    }
    script = std::move(loaded).Value();
  }
  const int frames = options.frames.value_or(tapline::AppOptions::kHeadlessFrames);
  for (int i = 0; i < frames && !world.IsQuitting(); ++i) {
    // Steps due at the frame about to run, as its input.
    if (script)
      script->Feed(engine::Input::State(), engine::Time::FrameCount() + 1,
                   engine::Time::State().unscaledTime + options.frameSeconds);
    world.Step(options.frameSeconds);
  }
  ReportFramesRun(world, "headless");
  world.Quit();
  if (options.screenshot) {
    if (auto saved = world.Service<engine::Renderer>().SavePng(*options.screenshot); !saved) {
      std::cerr << "tapline: screenshot not written: " << saved.ErrorMessage() << "\n";
      return 1;
    }
    std::printf("Screenshot written to %s\n", options.screenshot->c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = tapline::ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::cerr << "tapline: " << options.ErrorMessage() << "\n" << tapline::AppUsage();
    return 2;
  }
  if (options->help) {
    std::cout << tapline::AppUsage();
    return 0;
  }
  if (options->headless)
    engine::HeapSettings::KeepLargeBlocksMapped();  // a window's run: at its first present
  if (options->dataDir) engine::DataFolder::SetRoot(*options->dataDir);
  // Writes a kill cut off left their temporary files; nothing of this process has begun one yet.
  if (const size_t swept = engine::RemoveStaleTemporaries(engine::DataFolder::Path(),
                                                          std::filesystem::file_time_type::clock::now()))
    engine::Log::Info("Removed " + std::to_string(swept) + " temporary files of interrupted writes");

  if (options->importBeatmap) {
    auto song = tapline::BeatmapImport::Import(*options->importBeatmap, engine::DataFolder::Path());
    if (!song) {
      std::cerr << "tapline: " << song.ErrorMessage() << "\n";
      return 1;
    }
    std::cout << "Imported \"" << song->songName << "\" as " << song->folderName
              << (song->voicesMixed ? " with voices" : "") << "\n";
  }
  if (options->ads) {
    engine::Services::SetAds(std::make_shared<engine::SimulatedAds>(*options->ads));
    engine::Services::SetMediation(std::make_shared<engine::SimulatedMediation>(*options->ads));
  }
  engine::World world;
  // Draws from the first frame on. Made here, as it is the one step of the world's building that calls
  // SDL (its software device); its hooks come before the content's.
  world.Service<engine::Renderer>();
  // The preferences' file opens beside the content's registration, which reads none of them.
  auto compose = [] {
    std::jthread preferences;
    try {
      preferences = std::jthread(OpenPreferences);
    } catch (const std::system_error&) {
      OpenPreferences();  // no thread to be had: before the registration instead
    }
    tapline::RegisterEngineKinds();
    tapline::RegisterGameContent();
    if (preferences.joinable()) preferences.join();
    OpenFirstScene();
  };
  // A window's open mostly waits on the display server and the GL driver: the world is built meanwhile,
  // for the window's size, and its first frame's layout and texts are made too, which need no GL.
  std::unique_ptr<engine::SdlWindow> window;
  // The first scene is built for the window's picture size, which a headless run draws too.
  constexpr int kWindowWidth = 540, kWindowHeight = 960;
  engine::Screen::SetResolution(kWindowWidth, kWindowHeight);
  if (options->headless) {
    compose();
  } else {
    window = engine::SdlWindow::OpenBeside(
        [&world, &compose] {
          compose();
          world.Service<engine::Renderer>().PrepareFrame();
        },
        "Tapline", kWindowWidth, kWindowHeight);
    if (!window) engine::HeapSettings::KeepLargeBlocksMapped();  // no display: the run goes on headless
  }
  // A window's run plays web games in the embedded browser, opened with its first game; headless runs
  // keep the stand-in.
  if (window) engine::Services::SetWebViews(std::make_shared<engine::BrowserWebViewService>());
  int code = window ? RunWindow(world, *window, options->frames) : RunHeadless(world, *options);
  engine::PlayerPrefs::Save();
  ExitWithoutTearDown(code);
  return code;
}
