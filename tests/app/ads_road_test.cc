// The desktop build with the test ad network, run headless as a child: from Home through free play to a
// song locked by ads, whose rewarded ad is watched to its end (the song counts it and starts) or closed
// early (nothing counts, a toast tells of the skip).
//
// Where to tap comes from a run of the same start in this process: the test taps there as a player
// would, each tap is written down with its frame, and the child replays them as its input script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/render/renderer.h"
#include "engine/services/ad_panel.h"
#include "engine/services/services.h"
#include "engine/services/simulated_ads.h"
#include "engine/services/simulated_mediation.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_mode.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/home/home_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/game_binary.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

constexpr const char* kAds = "seed=3,fill=1,load=0.2,watch=2";
// Songs cost two ads; no interstitial or app-open ad comes before five songs played, so only the
// rewarded ad the player asks for shows.
constexpr const char* kRemoteConfig = R"({"NATUSONG": "2", "NTPGCSADS": "5", "NTPGCSOADS": "5"})";
constexpr const char* kDeviceId = "3f6b1c0e-8d2a-4e57-9b14-a2c7d5e0f981";
constexpr double kFrame = 1.0 / 60;
// Frames a player lets pass once a screen is ready before tapping: room for the child's workers.
constexpr int kSettle = 60;
constexpr int kFinger = 3;

struct RecordedTap {
  int64_t frame;  // of the press; the release is the next frame
  engine::Vector2 at;
};

void PrepareDataFolder(const std::filesystem::path& folder) {
  ASSERT_TRUE(engine::Files::WriteAllText(folder / "remote_config.json", kRemoteConfig, folder).Ok());
  ASSERT_TRUE(engine::Files::WriteAllText(folder / "device_id", kDeviceId, folder).Ok());
}

class AdsRoadTest : public ::testing::Test {
 protected:
  // The start of the desktop build's headless run (app/main.cc) on a data folder of its own.
  AdsRoadTest() {
    PrepareDataFolder(probeFolder_.Path());
    engine::DataFolder::SetRoot(probeFolder_.Path());
    engine::PlayerPrefs::Use(nullptr);
    const engine::SimulatedAdsOptions options = engine::ParseSimulatedAdsOptions(kAds).Value();
    engine::Services::Reset();
    engine::Services::SetAds(std::make_shared<engine::SimulatedAds>(options));
    engine::Services::SetMediation(std::make_shared<engine::SimulatedMediation>(options));
    world_ = std::make_unique<engine::World>();
    RegisterEngineKinds();
    world_->Service<engine::Renderer>();
    RegisterGameContent();
    engine::SceneManager::LoadScene(kFirstScene);
    engine::Screen::SetResolution(540, 960);
    engine::Screen::SetResolutions({{540, 960, 60}});
  }
  ~AdsRoadTest() override {
    world_.reset();
    engine::AdPanel::Reset();
    engine::Services::Reset();
    engine::PlayerPrefs::Use(nullptr);
    engine::DataFolder::SetRoot({});
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->Step(kFrame);
  }
  template <class F>
  bool StepUntil(F done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }

  // Waits until the widget can be tapped and a player's pause more, then taps it and writes it down.
  void TapWhenReady(const std::function<engine::GameObject*()>& widget, const std::string& what) {
    ASSERT_TRUE(StepUntil([&] { return widget() && engine::testing::Reachable(widget()); }, 900))
        << what << " never became tappable: " << engine::testing::Reachable(widget()).message();
    Step(kSettle);
    TapNow(widget(), what);
  }
  // Taps the widget at once and writes the tap down.
  void TapNow(engine::GameObject* widget, const std::string& what) {
    engine::Vector2 at;
    ASSERT_TRUE(engine::testing::TapPoint(widget, at)) << what;
    taps_.push_back({engine::Time::FrameCount() + 1, at});
    ASSERT_TRUE(engine::testing::Tap(*world_, widget)) << what;
  }

  // From Home, past its daily bonus, to the mode select and into free play; then the unlock button of the
  // first song the list shows locked by ads.
  void EnterFreePlayAndAskForTheAd() {
    TapWhenReady([] { return Find("Canvas/LoginBonusPopup/Box/BtnClose"); }, "the daily bonus's Close");
    ASSERT_TRUE(StepUntil(
        [] {
          auto* home = engine::FindObjectOfType<HomeController>();
          return home && home->IsNextSceneLoading();
        },
        600));
    TapWhenReady([] { return Find("BtnStart"); }, "Home's start");
    TapWhenReady([] { return Find("BtnFreePlay"); }, "the mode select's free play");
    const auto lockedCell = [this]() -> engine::GameObject* {
      auto* list = engine::FindObjectOfType<ListSongController>();
      if (!list || !list->scroller) return nullptr;
      for (engine::ListCell* cell : list->scroller->ActiveCells()) {
        auto* song = static_cast<SongUI*>(cell);
        if (song->unlockButton && engine::testing::Reachable(song->unlockButton.Get())) {
          songId_ = song->songID;
          return song->unlockButton.Get();
        }
      }
      return nullptr;
    };
    TapWhenReady(lockedCell, "a song's unlock-by-ad button");
    ASSERT_FALSE(songId_.empty());
    ASSERT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::FreePlay, songId_), 0);
    ASSERT_TRUE(StepUntil([] { return engine::AdPanel::State().visible; }, 120)) << "the ad panel opens";
  }
  engine::GameObject* PanelClose() {
    AdPanelView* view = AdPanelView::Instance();
    return view && view->closeButton ? view->closeButton->GetGameObject() : nullptr;
  }
  static std::string Countdown() { return AdPanelView::Instance()->countdownText->Text(); }
  // The game binary on a fresh data folder of the child's, fed the taps written down, for as many frames
  // as this run took.
  testing::GameRun RunChild() {
    PrepareDataFolder(childFolder_.Path());
    nlohmann::json script = nlohmann::json::array();
    for (const RecordedTap& tap : taps_) {
      const nlohmann::json at{{"finger", kFinger}, {"x", tap.at.x}, {"y", tap.at.y}};
      script.push_back({{"frame", tap.frame}, {"down", at}});
      script.push_back({{"frame", tap.frame + 1}, {"up", at}});
    }
    const std::filesystem::path scriptFile = childFolder_ / "road.json";
    EXPECT_TRUE(engine::Files::WriteAllText(scriptFile, script.dump(), scriptFile.parent_path()).Ok());
    const std::string frames = std::to_string(engine::Time::FrameCount());
    return testing::RunGameBinary({"--headless", "--frames", frames, "--data-dir",
                                   childFolder_.Path().string(), "--ads", kAds, "--input",
                                   scriptFile.string()});
  }
  // The song's watched ads as the child left them in its preference file.
  int ChildWatchedAds() {
    auto store = engine::SqlitePreferenceStore::Open(childFolder_.Path());
    EXPECT_TRUE(store) << store.ErrorMessage();
    if (!store) return -1;
    engine::PlayerPrefs::Use(std::move(store).Value());
    const int watched = PlayerDataStore::GetSongAdsWatched(GameMode::FreePlay, songId_);
    engine::PlayerPrefs::Use(nullptr);
    return watched;
  }
  // The child's analytics lines, read as JSON.
  std::vector<nlohmann::json> ChildAnalytics(std::string& text) {
    auto read = engine::Files::ReadAllText(childFolder_ / "analytics.jsonl");
    EXPECT_TRUE(read) << read.ErrorMessage();
    text = read ? *read : "";
    std::vector<nlohmann::json> events;
    auto lines = engine::Files::ReadAllLines(childFolder_ / "analytics.jsonl");
    if (lines)
      for (const std::string& line : *lines) events.push_back(nlohmann::json::parse(line, nullptr, false));
    return events;
  }
  static bool ShowsRewardedVideo(const std::vector<nlohmann::json>& events) {
    for (const nlohmann::json& event : events)
      if (event.value("type", "") == "ad" && event.value("action", "") == "show" &&
          event.value("adType", "") == "rewardedVideo")
        return true;
    return false;
  }
  static std::string LastScene(const std::string& output) {
    const std::string mark = "scene '";
    const size_t at = output.rfind(mark);
    if (at == std::string::npos) return "";
    const size_t end = output.find('\'', at + mark.size());
    return output.substr(at + mark.size(), end - at - mark.size());
  }

  const engine::testing::TempFolder probeFolder_, childFolder_;
  std::unique_ptr<engine::World> world_;
  std::vector<RecordedTap> taps_;
  std::string songId_;
};

TEST_F(AdsRoadTest, AnAdWatchedToItsEndCountsOnceAndStartsTheSong) {
  ASSERT_NO_FATAL_FAILURE(EnterFreePlayAndAskForTheAd());
  EXPECT_EQ(Countdown(), "Reward in 2 s");
  ASSERT_TRUE(StepUntil([] { return engine::AdPanel::RemainingWatchSeconds() <= 0; }, 240));
  Step();
  EXPECT_EQ(Countdown(), "Reward earned");
  // The panel closes by itself a second after the countdown; the player is quicker.
  ASSERT_NO_FATAL_FAILURE(TapNow(PanelClose(), "the panel's Close"));
  EXPECT_FALSE(engine::AdPanel::State().visible);
  ASSERT_TRUE(
      StepUntil([] { return engine::SceneManager::ActiveSceneName() == SceneController::SCENE_GAME; }, 900))
      << "the song starts";
  Step(kSettle);
  EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::FreePlay, songId_), 1);

  const testing::GameRun run = RunChild();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(LastScene(run.output), SceneController::SCENE_GAME) << run.output;
  EXPECT_EQ(ChildWatchedAds(), 1) << run.output;
  std::string text;
  const std::vector<nlohmann::json> events = ChildAnalytics(text);
  EXPECT_TRUE(ShowsRewardedVideo(events)) << text;
  EXPECT_EQ(text.find(kDeviceId), std::string::npos) << "no line names the device";
  for (const nlohmann::json& event : events) EXPECT_FALSE(event.is_discarded());
}

TEST_F(AdsRoadTest, AnAdClosedBeforeItsEndCountsNothingAndToastsTheSkip) {
  ASSERT_NO_FATAL_FAILURE(EnterFreePlayAndAskForTheAd());
  // Closed half-way through the countdown: Close is tappable while the panel counts.
  Step(60);
  EXPECT_EQ(Countdown(), "Reward in 1 s");
  {
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(TapNow(PanelClose(), "the panel's Close"));
    EXPECT_FALSE(engine::AdPanel::State().visible);
    Step(3);
    EXPECT_TRUE(std::ranges::any_of(log.Lines(), [](const engine::LogCapture::Line& line) {
      return line.message == "toast: This ad is skipped";
    }));
  }
  Step(kSettle);
  EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::FreePlay, songId_), 0);
  const std::string scene = engine::SceneManager::ActiveSceneName();

  const testing::GameRun run = RunChild();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(LastScene(run.output), scene) << "the song does not start";
  EXPECT_NE(run.output.find("toast: This ad is skipped"), std::string::npos) << run.output;
  EXPECT_EQ(ChildWatchedAds(), 0) << run.output;
  std::string text;
  EXPECT_TRUE(ShowsRewardedVideo(ChildAnalytics(text))) << text;
  EXPECT_EQ(text.find(kDeviceId), std::string::npos);
}

}  // namespace
}  // namespace tapline
