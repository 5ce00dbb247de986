// What a song costs against Home, and the start-up against a trivial SDL program. Read the counters, not
// the times:
//  - home_MiB: peak resident set of the game on Home; song_MiB: the peak while the first week's first
//    song plays whole by auto play to the result scene; song_vs_home is their ratio.
//  - song1_MiB, song5_MiB: the peak after the first and after the fifth of the built-in weeks' songs
//    played back to back (the first week's three, then the second week's first two; the tutorial before
//    them is week 0, no week's); growth_percent compares them. A later week's larger stage raises the
//    peak too: own1_MiB..own5_MiB are each song's own peak, and result1_MiB..result5_MiB, the resident set
//    on each result scene, show what stays from song to song.
//  - first_frame_ms, longest_later_frame_ms: Home's first frame after a start in this process, and the
//    longest of its next 179 (work left from the start to the first frames must keep each under 16.7 ms).
//  - game_ms, sdl_ms: a headless start to the first Home frame (and out), against a program that starts
//    SDL and draws one frame; start_vs_sdl is their ratio. home_ms: the same start to the moment its
//    first frame is done (the run's report line, before the exit's saving and tear-down); home_vs_sdl
//    is its ratio to sdl_ms.
//  - the window start (on a virtual X server): the game to its first present (and out), against a program
//    that opens a window and presents one frame; window_vs_sdl is their ratio. present_ms: the same start
//    to its report line after that present, before the quit; present_vs_sdl is its ratio to sdl_ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/platform/heap_settings.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/analytics.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/scene_names.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/scenes/game_scenes.h"
#include "game/storage/player_data_store.h"
#include "tapline_bench_paths.h"
#include "tests/support/virtual_display.h"

extern char** environ;

namespace tapline {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kHomeFrames = 600;

double StatusMiB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024;
  return 0;
}

// The kernel's peak starts afresh at the current resident set.
void ResetPeak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The game as the app starts it, headless, in a data folder of its own, with ads that never fill.
class HeadlessGame {
 public:
  HeadlessGame() {
    engine::HeapSettings::KeepLargeBlocksMapped();
    engine::Log::SetMinimumLevel(engine::LogLevel::kError);
    folder_ = std::filesystem::temp_directory_path() / ("tapline_song_memory_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    engine::DataFolder::SetRoot(folder_);
    engine::PlayerPrefs::Use(nullptr);
    engine::Services::Reset();
    auto ads = std::make_shared<engine::FakeAds>();
    ads->SetFill(false);
    engine::Services::SetAds(ads);
    auto analytics = std::make_shared<engine::LocalAnalytics>();
    analytics->SetLogPath((folder_ / "analytics.jsonl").string());
    engine::Services::SetAnalytics(analytics);
    world_ = std::make_unique<engine::World>();
    RegisterEngineKinds();
    engine::Screen::SetResolution(540, 960);
    RegisterGameContent();
    PlayerDataStore::isFirstHomeStart = false;
    engine::SceneManager::LoadScene(SceneNames::SCENE_HOME);
  }
  ~HeadlessGame() {
    GameConfig::AUTO_PLAY = false;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
    world_.reset();
    engine::Services::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(kFrame);
  }
  // Free play's indices of the first `count` songs of the weeks from the first on (the tutorial is week 0).
  std::vector<int> WeekSongs(size_t count) {
    std::vector<int> found;
    LevelController* level = LevelController::ins.Get();
    if (!level) return found;
    level->SetGameMode(GameMode::FreePlay);
    for (size_t i = 0; i < level->listSong.size() && found.size() < count; ++i)
      if (level->listSong[i]->week >= 1) found.push_back(static_cast<int>(i));
    return found;
  }
  bool StepUntilScene(const std::string& scene, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (engine::SceneManager::ActiveSceneName() == scene) return true;
      world_->Step(kFrame);
    }
    return engine::SceneManager::ActiveSceneName() == scene;
  }
  // Free play's song `index`, played by auto play to its result scene.
  bool PlaySong(int index) {
    LevelController* level = LevelController::ins.Get();
    if (!level || level->listSong.empty()) return false;
    level->SetGameMode(GameMode::FreePlay);
    level->GoToLevel(index % static_cast<int>(level->listSong.size()));
    if (!StepUntilScene(SceneNames::SCENE_GAME, 600)) return false;
    GameConfig::AUTO_PLAY = true;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = true;
    return StepUntilScene(SceneNames::SCENE_GAME_RESULT(), 60 * 60 * 6);
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::World> world_;
};

void BM_SongMemoryAgainstHome(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessGame game;
    game.Step(kHomeFrames);
    const double home = StatusMiB("VmHWM:");
    const std::vector<int> first = game.WeekSongs(1);
    ResetPeak();
    if (first.empty() || !game.PlaySong(first.front())) {
      state.SkipWithError("the song did not reach its result");
      return;
    }
    const double song = StatusMiB("VmHWM:");
    state.counters["home_MiB"] = home;
    state.counters["song_MiB"] = song;
    state.counters["song_vs_home"] = song / home;
  }
}
BENCHMARK(BM_SongMemoryAgainstHome)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SongsBackToBack(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessGame game;
    game.Step(kHomeFrames);
    const std::vector<int> songs = game.WeekSongs(5);
    if (songs.size() < 5) {
      state.SkipWithError("the weeks have fewer than five songs");
      return;
    }
    std::vector<double> peaks;
    for (size_t song = 0; song < songs.size(); ++song) {
      ResetPeak();
      if (!game.PlaySong(songs[song])) {
        state.SkipWithError("a song did not reach its result");
        return;
      }
      const std::string number = std::to_string(song + 1);
      const double own = StatusMiB("VmHWM:");
      peaks.push_back(peaks.empty() ? own : std::max(peaks.back(), own));
      state.counters["own" + number + "_MiB"] = own;
      state.counters["result" + number + "_MiB"] = StatusMiB("VmRSS:");
    }
    state.counters["song1_MiB"] = peaks.front();
    state.counters["song5_MiB"] = peaks.back();
    state.counters["growth_percent"] = (peaks.back() / peaks.front() - 1) * 100;
  }
}
BENCHMARK(BM_SongsBackToBack)->Iterations(1)->Unit(benchmark::kSecond);

// Home's first frames after a start: what the start leaves to them must not hold one up.
void BM_HomeFirstFrames(benchmark::State& state) {
  constexpr int kFrames = 180;
  for (auto _ : state) {
    HeadlessGame game;
    double first = 0, longest = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      game.Step(1);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (frame == 0)
        first = ms;
      else
        longest = std::max(longest, ms);
    }
    state.counters["first_frame_ms"] = first;
    state.counters["longest_later_frame_ms"] = longest;
  }
}
BENCHMARK(BM_HomeFirstFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// What a run of a program took, in seconds from its spawn; -1 when it did not run or failed.
struct RunTimes {
  double exit = -1;
  double marker = -1;  // to the first line of its output starting with the marker; -1 when none did
};

// Runs `args` (its standard output read through a pipe, to catch `marker`); `extraEnv` ("NAME=value")
// comes before this process's environment.
RunTimes RunTimed(std::vector<std::string> args, const std::vector<std::string>& extraEnv = {},
                  const std::string& marker = {}) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = extraEnv;
  std::vector<char*> env;
  for (std::string& entry : envText) env.push_back(entry.data());
  for (char** entry = environ; *entry; ++entry) env.push_back(*entry);
  env.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  auto since = [&start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  RunTimes times;
  if (spawned != 0) {
    close(out[0]);
    return times;
  }
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    output.append(buffer, static_cast<size_t>(n));
    if (times.marker < 0 && !marker.empty() &&
        (output.rfind(marker, 0) == 0 || output.find("\n" + marker) != std::string::npos))
      times.marker = since();
  }
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) times.exit = since();
  return times;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// `program` copied into `folder`, its path returned; empty when it could not be copied. A program the
// linker has just written sits in the page cache mostly in single pages, which its start maps one by one;
// a copy's written pages are large folios, as an installed program's are. The game linked moments before
// started up to 2 ms slower than a copy of itself.
std::string InstalledCopy(const std::filesystem::path& program, const std::filesystem::path& folder) {
  std::error_code failed;
  const std::filesystem::path copy = folder / program.filename();
  std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing, failed);
  return failed ? std::string() : copy.string();
}

// The median start of the game with `gameArgs` (its data folder added) against that of `yardstick`, both
// run from copies made as an install makes them, each kRuns times in turn, after a first run of the game
// that makes the data folder's files as the first start on a device does: it runs 30 frames, as a first
// start of a single frame leaves its first-start work undone (the intro clip's preparation, which opens
// the archive library) and every start measured would do it again. Sets the counters game_ms, sdl_ms and
// their ratio `ratioName`; the game reports its frames run once they are done, before its exit, in a line
// starting with `marker`, so its runs also set `<markName>_ms` (to that line, the first Home frame of a
// one-frame run) and `<markName>_vs_sdl`.
void CompareStarts(benchmark::State& state, std::vector<std::string> gameArgs, const std::string& yardstick,
                   const std::vector<std::string>& env, const std::string& ratioName,
                   const std::string& marker, const std::string& markName) {
  constexpr int kRuns = 15;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tapline_start_up_" + std::to_string(getpid()));
  const std::filesystem::path programs = folder.string() + "_programs";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(programs);
  auto removeFolders = [&] {
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(programs);
  };
  const std::string gameProgram = InstalledCopy(TAPLINE_APP_PATH, programs);
  const std::string yardstickProgram = InstalledCopy(yardstick, programs);
  if (gameProgram.empty() || yardstickProgram.empty()) {
    removeFolders();
    state.SkipWithError("the programs could not be copied");
    return;
  }
  gameArgs.insert(gameArgs.begin(), gameProgram);
  gameArgs.insert(gameArgs.end(), {"--data-dir", folder.string()});
  std::vector<std::string> firstStart = gameArgs;
  if (auto frames = std::ranges::find(firstStart, "--frames");
      frames != firstStart.end() && frames + 1 != firstStart.end())
    frames[1] = "30";
  (void)RunTimed(firstStart, env);
  std::vector<double> game, home, sdl;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      const RunTimes run = RunTimed(gameArgs, env, marker);
      game.push_back(run.exit);
      home.push_back(run.marker);
      sdl.push_back(RunTimed({yardstickProgram}, env).exit);
    }
  }
  removeFolders();
  if (std::ranges::min(game) < 0 || std::ranges::min(sdl) < 0) {
    state.SkipWithError("a program did not run");
    return;
  }
  const double gameMs = Median(game) * 1000, sdlMs = Median(sdl) * 1000;
  state.counters["game_ms"] = gameMs;
  state.counters["sdl_ms"] = sdlMs;
  state.counters[ratioName] = gameMs / sdlMs;
  if (std::ranges::min(home) >= 0) {
    const double homeMs = Median(home) * 1000;
    state.counters[markName + "_ms"] = homeMs;
    state.counters[markName + "_vs_sdl"] = homeMs / sdlMs;
  }
}

void BM_StartUpAgainstTrivialSdl(benchmark::State& state) {
  CompareStarts(state, {"--headless", "--frames", "1"}, TAPLINE_TRIVIAL_SDL_PATH, {}, "start_vs_sdl",
                "Tapline headless run:", "home");
}
BENCHMARK(BM_StartUpAgainstTrivialSdl)->Iterations(1)->Unit(benchmark::kMillisecond);

// The window start: the game with a window, to its first present and out, against a program that opens a
// window and presents one frame.
void BM_WindowStartAgainstTrivialSdl(benchmark::State& state) {
  engine::testing::VirtualDisplay display(TAPLINE_XVFB_PATH);
  if (display.Display().empty()) {
    state.SkipWithError("no virtual X server could be started");
    return;
  }
  CompareStarts(state, {"--frames", "1"}, TAPLINE_TRIVIAL_SDL_WINDOW_PATH,
                {"DISPLAY=" + display.Display(), "SDL_AUDIODRIVER=dummy"}, "window_vs_sdl",
                "Tapline window run:", "present");
}
BENCHMARK(BM_WindowStartAgainstTrivialSdl)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
