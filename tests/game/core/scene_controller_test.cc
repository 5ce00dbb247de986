/*
 * Follows a scene change from LoadScene through its triggers, the background load, the loading
 * overlay and the advertisement gate to the activation of the new scene. Other tests cover the
 * orientation, the way home, remembered sub-screens and the rules for scene names. The fixture
 * opens scenes and steps frames, and a fake ad service lets a test decide whether an ad is
 * available and when it closes. A scene change destroys the objects of the old scene, so screens
 * are fetched again after each one.
 */
#include "game/ui/screens/scene_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/persistent_call.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/fake_ads.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

// Counts its firings, so a test can see the screen's trigger list run.
class CountingTrigger : public DoTrigger {
 public:
  // Replaces the trigger's action completely, so firing it has no effect beyond the count.
  void Trigger() override { ++count; }
  int count = 0;
};

// The controller of a screen with a way home of its own, as the game's controllers replace it.
class OwnWayHome : public SceneController {
 public:
  // Counts the call and does not change the scene, so the test can tell that this override was
  // reached.
  void GoToHome() override { ++homeCalls; }
  int homeCalls = 0;
};

class SceneControllerTest : public testing::SceneSwitchTest {
 protected:
  // Home, started, with one counting trigger in its list.
  SceneController* OpenHome() {
    Open(SceneController::SCENE_HOME);
    Step();
    SceneController* home = Screen();
    trigger_ = engine::GameObject::Create("trigger")->AddComponent<CountingTrigger>();
    // Assigning the list drops whatever triggers the scene brought along, so the count reflects
    // this one trigger.
    home->listTrigger = {trigger_};
    return home;
  }
  // The interstitial is loaded and the gate's rules allow it.
  void PrepareInterstitial() {
    ads_->SetFill(true);
    AdsManager* ads = AdsManager::Instance();
    StepUntil([ads] { return ads->IsInterstitialReady(); }, 1);
    // A failed ASSERT leaves this helper but not the test that called it, which would then go on
    // without a ready ad.
    ASSERT_TRUE(ads->IsInterstitialReady());
  }

  // A Ref, because the trigger belongs to Home and can be destroyed with it when the scene
  // changes.
  engine::Ref<CountingTrigger> trigger_;
};

TEST_F(SceneControllerTest, LoadSceneRaisesOverlayFromZeroAndActivatesOnlyThroughTheGate) {
  PrepareInterstitial();
  SceneController* home = OpenHome();
  const std::string target = SceneController::SCENE_MODE_SELECT();

  home->LoadScene(target);
  // The sound and the triggers belong to the call itself; the load operation and the overlay
  // appear in the next frame.
  EXPECT_EQ(ConfirmSounds(), 1);
  EXPECT_EQ(trigger_->count, 1) << "the triggers fire inside the call";
  EXPECT_FALSE(OverlayShowing());
  EXPECT_FALSE(home->LoadOperation()) << "the background load starts a frame later";

  Step();
  ASSERT_TRUE(home->LoadOperation());
  // Activation is held back from the start, so a load that finishes early cannot switch scenes
  // before the gate opens.
  EXPECT_FALSE(home->LoadOperation()->AllowSceneActivation());
  ASSERT_TRUE(OverlayShowing()) << "no delay before the overlay by default";
  EXPECT_EQ(SceneLoading::Existing()->loadingText->Text(), "0%");

  // The gate shows the interstitial, and the loaded scene waits behind it however long it stays open.
  Step(120);
  ASSERT_EQ(ads_->Shown().size(), 1u);
  EXPECT_EQ(Active(), SceneController::SCENE_HOME);
  // A load that may not activate yet stops at 0.9, and the overlay stays at 99 or below, so it
  // does not claim to be finished while the ad is open.
  EXPECT_FLOAT_EQ(home->LoadOperation()->Progress(), 0.9f);
  EXPECT_LE(SceneLoading::Existing()->percent, 99);

  // Closing the ad is what opens the gate: 120 frames did not change the scene, and now at most 5
  // are allowed.
  ads_->Shown()[0]->closed.Raise();
  EXPECT_GT(StepUntilScene(target, 5), 0);
  EXPECT_TRUE(OverlayShowing()) << "the overlay stays up across the change";
  Step(30);
  EXPECT_FALSE(OverlayShowing()) << "the arriving screen lowers it";
}

TEST_F(SceneControllerTest, SecondLoadDuringAChangeIsIgnored) {
  SceneController* home = OpenHome();
  home->LoadScene(SceneController::SCENE_MODE_SELECT());
  // Asks for a different scene, so reaching the first target shows that the second request neither
  // replaced nor queued behind it.
  home->LoadScene(SceneController::SCENE_LEADERBOARD);
  EXPECT_EQ(trigger_->count, 1);
  EXPECT_EQ(ConfirmSounds(), 1) << "no second sound";
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT()), 0);
}

TEST_F(SceneControllerTest, GateComparesGamesPlayedAndWaitsForAShownAdToClose) {
  ConfigOverride threshold(GameConfig::TIME_PLAY_GAME_SHOW_CHANGE_SCREEN_ADS, 3);
  struct Case {
    int gamesPlayed;
    bool fill;
    size_t adsShown;
    bool waitsForClose;
  };
  // The threshold is 3 and includes 3 itself: after 2 games no ad is shown although one is
  // available, after 3 it is. Without fill there is nothing to show, and the change must not wait
  // for a close that never comes.
  for (const Case& c : {Case{2, true, 0, false}, Case{3, true, 1, true}, Case{3, false, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << "games " << c.gamesPlayed << " fill " << c.fill);
    // Each row needs a fresh world, since games played and shown ads would otherwise carry over.
    // The old world is destroyed before the new one is built, so the two never exist together.
    world_.reset();
    world_ = std::make_unique<engine::World>();
    engine::Time::State().realtimeSinceStartup = kRunSeconds;
    RegisterGameContent();
    ads_ = std::make_shared<engine::FakeAds>();
    ads_->SetFill(c.fill);
    // The fake is installed before the manager is asked for, so that the manager works with this
    // row's ads.
    engine::Services::SetAds(ads_);
    AdsManager::Instance();
    Step(2);
    PlayerDataStore::SetGamesPlayed(c.gamesPlayed);
    SceneController* home = OpenHome();

    home->LoadScene(SceneController::SCENE_LEADERBOARD);
    // The result is the number of frames taken, or -1 when the scene was not reached within the
    // limit.
    const int frames = StepUntilScene(SceneController::SCENE_LEADERBOARD, 60);
    EXPECT_EQ(ads_->Shown().size(), c.adsShown);
    if (c.waitsForClose) {
      EXPECT_EQ(frames, -1);
      // The change was waiting for the ad alone, so it must follow within a few frames of the
      // close.
      ads_->Shown()[0]->closed.Raise();
      EXPECT_GT(StepUntilScene(SceneController::SCENE_LEADERBOARD, 5), 0);
    } else {
      EXPECT_GT(frames, 0);
      EXPECT_LT(frames, 15) << "delay 0 and the 0.1 s overlay wait, then at once";
    }
  }
}

TEST_F(SceneControllerTest, OrientationPerSceneName) {
  const std::set<std::string> landscape{"GameLandscape", "GameMusicLoopHtml", "GameContainerLandscape"};
  const std::vector<std::string> names = SceneController::AllSceneNames();
  // A scene added to or removed from the list has to be matched here, which also prompts a
  // decision about its orientation.
  ASSERT_EQ(names.size(), 24u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    SceneController::SetScreenOrientation(name);
    EXPECT_EQ(engine::Screen::IsLandscape(), landscape.count(name) > 0);
  }
  // A set drops duplicates, so an equal size proves that the names are distinct.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 24u) << "no name twice";
}

TEST_F(SceneControllerTest, ChangeSceneTurnsTheScreenButGoToHomeDoesNot) {
  Open(SceneController::SCENE_HOME);
  Step();
  // The orientation follows from the target's name, here one of the three landscape scenes.
  Screen()->ChangeScene(SceneController::SCENE_GAME_LANDSCAPE);
  Step();
  EXPECT_EQ(Active(), SceneController::SCENE_GAME_LANDSCAPE);
  EXPECT_TRUE(engine::Screen::IsLandscape());

  // The scene's own controller plays the song; the screen controller's way home is the one asked.
  Screen()->SceneController::GoToHome();
  Step();
  EXPECT_EQ(Active(), SceneController::SCENE_HOME);
  EXPECT_TRUE(engine::Screen::IsLandscape()) << "kept as specified: no orientation change";
}

TEST_F(SceneControllerTest, AButtonBoundToGoToHomeTakesTheScreensOwnWayHome) {
  Open(SceneController::SCENE_HOME);
  Step();
  auto* screen = engine::GameObject::Create("screen")->AddComponent<OwnWayHome>();
  // Invokes the method by its name, as a button in a scene does; it has to end in the override and
  // not in the base version.
  ASSERT_TRUE(engine::InvokeOperation(screen, "GoToHome"));
  SceneController* base = screen;
  base->GoToHome();
  // One call came by name and one through the base pointer, and both must reach the override.
  EXPECT_EQ(screen->homeCalls, 2);
}

TEST_F(SceneControllerTest, EveryNamedSceneHasAComposition) {
  for (const std::string& name : SceneController::AllSceneNames()) {
    SCOPED_TRACE(name);
    Open(name);
    EXPECT_EQ(Active(), name);
    EXPECT_NE(Screen(), nullptr) << "each screen has its controller";
    // Every screen is headed: by its title, Home by its logo, the rising notes' play by its score line, which
    // names the song where their touch row leaves no room for a title.
    const bool rising =
        name == SceneController::SCENE_GAME_NOTE_UP || name == SceneController::SCENE_GAME_CHALLENGE_NOTE_UP;
    EXPECT_NE(engine::GameObject::Find(name == SceneController::SCENE_HOME ? "Logo"
                                       : rising                            ? "ScoreText"
                                                                           : "Title"),
              nullptr);
  }
}

TEST_F(SceneControllerTest, SubScreenIsRememberedUnderTheSceneName) {
  const std::string scene = SceneController::SCENE_MODE_SELECT();
  // With the default settings the key is "ModeSelect5subScene", so each scene remembers its own
  // sub-screen.
  const std::string key = scene + "subScene";
  // Run after each Open, because the new scene has a new screen with no knowledge of the earlier
  // object. The object starts inactive, so finding it active later proves that it was opened.
  auto placeOptions = [this] {
    engine::GameObject* options = engine::GameObject::Create("Options");
    options->SetActive(false);
    Screen()->subScenes = {options};
    return options;
  };

  Open(scene);
  engine::GameObject* options = placeOptions();
  Screen()->OpenSubScreen("");
  EXPECT_EQ(Screen()->CurrentSubScene(), "") << "nothing stored opens nothing";
  EXPECT_FALSE(options->ActiveSelf());

  Screen()->OpenSubScreen("Options");
  EXPECT_EQ(engine::PlayerPrefs::GetString(key), "Options");
  EXPECT_TRUE(options->ActiveSelf());

  // The next start of the scene reopens it; after closing, the scene starts on its main view.
  Open(scene);
  options = placeOptions();
  // The stored sub-screen is reopened when the screen starts, in this step, so the list had to be
  // filled before it.
  Step();
  EXPECT_EQ(Screen()->CurrentSubScene(), "Options");
  EXPECT_TRUE(options->ActiveSelf());
  Screen()->OnCloseSubScreen();
  EXPECT_EQ(engine::PlayerPrefs::GetString(key), "");
  EXPECT_TRUE(options->ActiveSelf()) << "closing changes no object";
}

TEST(SceneNames, ConfiguredNamesFollowTheirRules) {
  EXPECT_EQ(SceneController::ModeSelectSceneName(0), "ModeSelect0");
  EXPECT_EQ(SceneController::ModeSelectSceneName(5), "ModeSelect5");
  EXPECT_EQ(SceneController::GameResultSceneName(2), "GameResult2");
  // The two rules differ at zero: ModeSelect keeps the number, while GameResult adds one only when
  // it is positive.
  EXPECT_EQ(SceneController::GameResultSceneName(0), "GameResult");
  EXPECT_EQ(SceneController::GameResultSceneName(-1), "GameResult");
  EXPECT_EQ(SceneController::SCENE_MODE_SELECT(), "ModeSelect5") << "the defaults";
  EXPECT_EQ(SceneController::SCENE_GAME_RESULT(), "GameResult");
}

TEST(SceneNames, BannerAdRewardOnlyInPlayScenes) {
  const std::set<std::string> rewarded{"Game",
                                       "GameLandscape",
                                       "GameDownToUp",
                                       "GameDownToUpLandscape",
                                       "GameChallenge",
                                       "RiduzIvuGame",
                                       "ShottingGame",
                                       "GameCharTestSimulator",
                                       "GameChallengeDownToUp",
                                       "GameChallengeRiduzIvu",
                                       "GameChallengeShooting",
                                       "GameCharTestSimulatorV2"};
  // Goes through the whole list of scenes, so a scene missing from the set has to answer false,
  // including any whose name merely begins with "Game".
  for (const std::string& name : SceneController::AllSceneNames())
    EXPECT_EQ(SceneController::IsSceneCanGetRewardFromBannerAd(name), rewarded.count(name) > 0) << name;
}

TEST_F(SceneControllerTest, MenuSceneRebuildsTheSongListWhenAsked) {
  Open(SceneController::SCENE_HOME);
  Step();
  // The same pointer is used after two more scene changes, so the test relies on the controller
  // outliving the scene that was open when it was found.
  LevelController* level = LevelController::ins.Get();
  ASSERT_NE(level, nullptr);

  // The flag is a request that waits: the game scene leaves it set, and the next menu scene clears
  // it.
  level->needUpdateListSong = true;
  Open(SceneController::SCENE_GAME);
  EXPECT_TRUE(level->needUpdateListSong) << "not in a game scene";
  Open(SceneController::SCENE_MODE_SELECT());
  EXPECT_FALSE(level->needUpdateListSong);
}

}  // namespace
}  // namespace tapline
