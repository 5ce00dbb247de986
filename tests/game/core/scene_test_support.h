#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/data/data_assets.h"
#include "engine/platform/screen.h"
#include "engine/resources/resources.h"
#include "engine/services/ad_panel.h"
#include "engine/services/analytics.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "engine/services/store_review.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/core/game_config.h"
#include "game/menus/home/home_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/support/tap.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// Keeps a configuration value for the test and puts the old one back.
template <class T>
class ConfigOverride {
 public:
  ConfigOverride(T& field, T value) : field_(field), saved_(field) { field_ = value; }
  ~ConfigOverride() { field_ = saved_; }

 private:
  T& field_;
  T saved_;
};

// Free play without the stages' start, end and lose sequences, which the built-in stages have (a story
// song opens with its dialogue): for tests that time a free-play song from its countdown or its last note.
struct FreePlayWithoutStageSequences {
  ConfigOverride<int> off{GameConfig::IS_SHOW_ANIMATION_START_END_IN_FREEPLAY, 0};
};

// The game's scenes and templates on a fresh World, the fake ad service (no fill unless a test asks), local
// analytics, and a "confirmMenu" clip so the scene switch's sound can be seen.
class SceneSwitchTest : public engine::testing::WorldTest {
 protected:
  static constexpr double kRunSeconds = 60;

  SceneSwitchTest() {
    engine::Services::Reset();
    engine::Screen::Reset();
    ads_ = std::make_shared<engine::FakeAds>();
    ads_->SetFill(false);
    engine::Services::SetAds(ads_);
    analytics_ = std::make_shared<engine::LocalAnalytics>();
    analytics_->SetLogPath(::testing::TempDir() + "scene_switch_analytics.jsonl");
    engine::Services::SetAnalytics(analytics_);
    // A phone's own review dialog is out of the game's sight: the review service counts its requests. The
    // desktop's question in the game's dialog has its own road test.
    engine::Services::SetStoreReview(std::make_shared<engine::FakeStoreReview>());
    // The engine's resource and component kinds, as the game registers them at start: without them no
    // sound, video, animation or physics loads, and the stages would not move as the player sees them.
    RegisterEngineKinds();
    RegisterGameContent();
    // A run a minute old: past the ads' pauses after start-up (the second interstitial clock's 30 s and the
    // 5 s the rewarded clock holds interstitials back).
    engine::Time::State().realtimeSinceStartup = kRunSeconds;
    // Home counts the first start of a process as a game played, which moves the ad rules; the tests of
    // Home's first start ask for it.
    PlayerDataStore::isFirstHomeStart = false;
    // Home's login popup opens over it once per run on a fresh data folder; the login bonus's tests ask
    // for it.
    PlayerDataStore::IsLoginBonusShown = true;
    auto clip = engine::AudioClip::Create("confirmMenu", 1, 8000, std::vector<float>(8000, 0.1f));
    RegisterResource("Audio/confirmMenu", std::move(clip));
  }
  ~SceneSwitchTest() override {
    world_.reset();
    // The catalogue is a shared asset that plays and tests change (prices, unlocks): the next test reads
    // it afresh, as a new process would.
    for (const char* path : {"SongData", "SongDataAds"})
      if (engine::Ref<SongData> catalogue = engine::DataAssets::Load<SongData>(path))
        engine::Resources::Unload(engine::Ref<engine::Object>(catalogue.Get()));
    engine::Services::Reset();
    engine::Screen::Reset();
  }

  // Opens a scene at once, as the app does for its first scene.
  void Open(const std::string& scene) { engine::SceneManager::LoadScene(scene); }
  SceneController* Screen() { return engine::FindObjectOfType<SceneController>(); }
  std::string Active() { return engine::SceneManager::ActiveSceneName(); }

  // The effect sources playing the confirmation sound.
  int ConfirmSounds() {
    int playing = 0;
    for (const auto& source : AudioManager2::Instance()->audioSourcesSFX)
      if (source.Get() && source->IsPlaying() && source->Clip() && source->Clip()->Name() == "confirmMenu")
        ++playing;
    return playing;
  }
  // The texts of the toasts on screen, oldest first.
  static std::vector<std::string> ShownToasts() {
    std::vector<std::string> texts;
    if (ToastManager* toasts = ToastManager::Instance())
      for (const engine::Ref<engine::GameObject>& shown : toasts->Pool().InUseList())
        if (shown && shown->ActiveSelf())
          texts.push_back(shown->GetComponentInChildren<engine::UiText>()->Text());
    return texts;
  }
  // Steps until `ready`: `frames` frames at full speed, then on in real time for at most `limit`, as a
  // player waits for what a server sends; a faster frame must not run out of frames before the answer.
  bool StepUntilReady(const std::function<bool()>& ready, int frames, std::chrono::seconds limit) {
    for (int i = 0; i < frames; ++i) {
      if (ready()) return true;
      Step();
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Steps until no part of the loading overlay is up (it fades out after a scene starts), as a player waits
  // for it before the next tap. Home's overlay stays until its song data's request is answered; a loaded
  // machine (the whole suite in parallel) may take many seconds over that.
  void StepUntilOverlayGone(int maxFrames = 120) {
    const auto gone = [] {
      SceneLoading* loading = SceneLoading::Existing();
      const auto up = [](const engine::Ref<engine::GameObject>& part) {
        return part && part->ActiveInHierarchy();
      };
      return !loading || !(up(loading->bg) || up(loading->content) || up(loading->btnSkip));
    };
    if (!StepUntilReady(gone, maxFrames, std::chrono::minutes(3)))
      ADD_FAILURE() << "the loading overlay stays up";
  }
  bool OverlayShowing() {
    SceneLoading* loading = SceneLoading::Existing();
    return loading && loading->IsShowing();
  }
  // The shortcut the tests of play take from Home: the first free-play song, straight to its scene (the
  // player's own road goes through the mode select and free play).
  static void PlayFirstFreePlaySong() {
    LevelController* level = LevelController::ins.Get();
    if (!level || level->listSong.empty()) return;
    level->SetGameMode(GameMode::FreePlay);
    level->GoToLevel(0);
  }
  // The player's way into the mode select: Home, then its start button once Home lets it go.
  void EnterModeSelect() {
    Open(SceneController::SCENE_HOME);
    LeaveHomeForModeSelect();
  }
  // From the open Home: its start button once Home lets it go.
  void LeaveHomeForModeSelect() {
    auto* home = engine::FindObjectOfType<HomeController>();
    // Home loads the mode select once its song data is answered; a tap before that is taken while it waits.
    StepUntilReady([home] { return !home || home->IsNextSceneLoading(); }, 60, std::chrono::seconds(10));
    ASSERT_TRUE(engine::testing::Tap(*world_, "BtnStart"));
    ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 60), 0);
  }
  // Steps until `done` holds or `seconds` of 60 Hz frames pass.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Steps until the active scene is `scene` or the frames run out; returns the frames it took. Given
  // `orWithin`, the steps go on for that much real time past the frames, for a scene whose start waits on
  // a worker, which a loaded machine may keep busy longer than any count of fast frames.
  int StepUntilScene(const std::string& scene, int maxFrames = 600,
                     std::chrono::seconds orWithin = std::chrono::seconds(0)) {
    const auto deadline = std::chrono::steady_clock::now() + orWithin;
    for (int frames = 1; frames <= maxFrames || std::chrono::steady_clock::now() < deadline; ++frames) {
      Step();
      if (Active() == scene) return frames;
      if (frames >= maxFrames) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
  }

  // A rewarded interstitial loaded and ready, as the ad service holds one.
  void ReadyRewardedAd() {
    ads_->SetFill(true);
    AdsManager* ads = AdsManager::Instance();
    // Held once the ads have started: their start-up asks for one anew, dropping one held before (each ask
    // while none is held asks again, one load at a time).
    StepUntil([ads] { return ads->isInitAdmob && ads->IsRewardedInterstitialAdReady(); }, 1);
    ASSERT_TRUE(ads->IsRewardedInterstitialAdReady());
  }
  // Steps until the ad manager's first banner outcome has put the first banner up (or not, without fill),
  // so that what a test does to the banner afterwards stays.
  void SettleFirstBanner() {
    AdsManager* ads = AdsManager::Instance();
    for (int i = 0; i < 60 && !ads->isBannerLoadFinished; ++i) Step();
    Step(2);
  }
  // The bottom banner loaded and up over the screen (kept in a game scene by the in-game banner rule);
  // later loads have no fill again.
  void ShowBanner() {
    SettleFirstBanner();
    ads_->SetFill(true);
    AdsManager::Instance()->showBannerView(false);
    Step(2);
    ads_->SetFill(false);
  }
  // The player closes an interstitial still up (the fake network never ends one by itself), and its close
  // path lowers the loading overlay over the screen.
  void CloseOpenInterstitial() {
    AdsManager* ads = AdsManager::ins.Get();
    if (!ads || !ads->interstitialOnScreen || ads_->Shown().empty()) return;
    const std::shared_ptr<engine::FullScreenAd> ad = ads_->Shown().back();
    if (ad->Kind() != engine::AdKind::Interstitial) return;
    ad->closed.Raise();
    StepUntil([ads] { return !ads->interstitialOnScreen && !engine::FindObjectOfType<AlphaLoading>(); }, 2);
  }
  // Closes the last ad shown, paying its reward first when asked.
  void WatchLastAd(bool rewarded) {
    ASSERT_FALSE(ads_->Shown().empty());
    const std::shared_ptr<engine::FullScreenAd> ad = ads_->Shown().back();
    if (rewarded) ad->RaiseReward({});
    ad->closed.Raise();
    // The ad service answers on the main thread; the manager posts the reward, and an interstitial's close
    // reaches its caller through two posts.
    Step(3);
  }

  std::shared_ptr<engine::FakeAds> ads_;
  std::shared_ptr<engine::LocalAnalytics> analytics_;
};

}  // namespace tapline::testing
