// What a song costs against Home, and the start-up against a trivial SDL program. Read the counters, not
// the times:
//  - home_MiB: peak resident set of the game on Home; song_MiB: the peak while a whole built-in song plays
//    by auto play to the result scene; song_vs_home is their ratio.
//  - song1_MiB, song5_MiB: the peak after the first and after the fifth of five songs played back to
//    back; growth_percent compares them.
//  - game_ms, sdl_ms: a headless start to the first Home frame (and out), against a program that starts
//    SDL and draws one frame; start_vs_sdl is their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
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
    ResetPeak();
    if (!game.PlaySong(0)) {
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
    ResetPeak();
    std::vector<double> peaks;
    for (int song = 0; song < 5; ++song) {
      if (!game.PlaySong(song)) {
        state.SkipWithError("a song did not reach its result");
        return;
      }
      peaks.push_back(StatusMiB("VmHWM:"));
    }
    state.counters["song1_MiB"] = peaks.front();
    state.counters["song5_MiB"] = peaks.back();
    state.counters["growth_percent"] = (peaks.back() / peaks.front() - 1) * 100;
  }
}
BENCHMARK(BM_SongsBackToBack)->Iterations(1)->Unit(benchmark::kSecond);

// Seconds from spawning `argv` to its exit.
double RunSeconds(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartUpAgainstTrivialSdl(benchmark::State& state) {
  constexpr int kRuns = 15;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tapline_start_up_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The first run makes the data folder's files, as the first start on a device does; then the median.
  (void)RunSeconds({TAPLINE_APP_PATH, "--headless", "--frames", "1", "--data-dir", folder.string()});
  std::vector<double> game, sdl;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      game.push_back(
          RunSeconds({TAPLINE_APP_PATH, "--headless", "--frames", "1", "--data-dir", folder.string()}));
      sdl.push_back(RunSeconds({TAPLINE_TRIVIAL_SDL_PATH}));
    }
  }
  std::filesystem::remove_all(folder);
  if (std::ranges::min(game) < 0 || std::ranges::min(sdl) < 0) {
    state.SkipWithError("a program did not run");
    return;
  }
  std::ranges::sort(game);
  std::ranges::sort(sdl);
  const double gameMs = game[game.size() / 2] * 1000, sdlMs = sdl[sdl.size() / 2] * 1000;
  state.counters["game_ms"] = gameMs;
  state.counters["sdl_ms"] = sdlMs;
  state.counters["start_vs_sdl"] = gameMs / sdlMs;
}
BENCHMARK(BM_StartUpAgainstTrivialSdl)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
