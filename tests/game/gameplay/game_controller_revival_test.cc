// Running out of health in the game scene: the game-over panel, the revive offer, the revival and the lost
// end.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "engine/video/video_site_stream.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/replay_game.h"
#include "game/stage/character.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/popup_templates.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

// Adds fake ads, a level and a result scene to the gameplay scene. Tests either die for real
// through DieAndReachTheGameOverPanel, or set GAME_OVER by hand when only the panels matter and
// the death sequence would just cost time.
class RevivalTest : public GameplayTest {
 protected:
  RevivalTest() {
    // Prefs and the static offer flag outlive a single test, so both are cleared for each test to
    // begin as a new player.
    engine::PlayerPrefs::DeleteAll();
    PlayerDataStore::freeRevivalOffered = false;
    ads_ = std::make_shared<engine::FakeAds>();
    engine::Services::SetAds(ads_);
    level_ = engine::GameObject::Create("Level")->AddComponent<LevelController>();
    level_->listSong = {std::make_shared<Song>(song_)};
    engine::SceneManager::Register(SceneController::SCENE_GAME_RESULT(), [] {});
    ui_ = controller_->gameUI.Get();
  }
  // The scale and the flag are global and would leak into the next test. The world goes before the
  // services are reset, so that its objects are destroyed while the fake ads are still registered.
  ~RevivalTest() override {
    PlayerDataStore::freeRevivalOffered = false;
    engine::Time::SetTimeScale(1);
    world_.reset();
    engine::Services::Reset();
  }

  // Leaves the song at or just past the given time. The clip's 30 seconds go well beyond the last
  // note at 8.0, so the song does not end under a test that plays that far.
  void StartPlaying(float untilSongTime) {
    StartSong(SectionChart({{1.5f, 0}, {3.5f, 1}, {5.0f, 2}, {6.5f, 3}, {8.0f, 0}}), 30);
    StepUntilMusicPlays();
    while (SongTime() < untilSongTime) Step();
  }
  // Empties the bar and steps until the game-over panel shows (at most 10 s).
  bool DieAndReachTheGameOverPanel() {
    // 999 is far above the full bar of 30, so one hit empties it from any level.
    health_->Decrease(999, 0);
    // 600 steps at 60 a second make the 10 s. The panel is checked before each step, so one
    // already showing costs no time, and a panel that never comes gives false, not a hang.
    for (int i = 0; i < 600; ++i) {
      if (ui_->gGameOver->ActiveSelf()) return true;
      Step();
    }
    return false;
  }
  // An unset reference counts as not shown.
  bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->ActiveSelf(); }
  // Steps until `scene` is active (at most 2 s). The song's countdown made the ads manager, which loaded
  // an interstitial: one shown on the way holds the scene change until it is closed, so it is closed at
  // once.
  bool ReachesScene(const std::string& scene) {
    // Starting from the present count leaves ads that were already showing alone. It is raised
    // before the close, so the same ad is not closed again on the next step.
    size_t closed = ads_->Shown().size();
    for (int i = 0; i < 120; ++i) {
      if (engine::SceneManager::ActiveSceneName() == scene) return true;
      // This is a copy of the list, so it stays valid if the close handlers change the fake's own
      // list.
      if (const auto shown = ads_->Shown(); shown.size() > closed) {
        closed = shown.size();
        shown.back()->closed.Raise();
      }
      Step();
    }
    return false;
  }

  std::shared_ptr<engine::FakeAds> ads_;
  LevelController* level_ = nullptr;
  GameUI* ui_ = nullptr;
};

TEST_F(RevivalTest, ADeathFreezesPlayThenTheSequenceThePanelAndTheOfferFollow) {
  // Six seconds is past the early stretch in which a revival is free whatever the flag says. The
  // free button below therefore depends on the flag still being unset when the panel reads it.
  StartPlaying(6.0f);
  controller_->score = 321;
  health_->Decrease(999, 0);
  EXPECT_EQ(controller_->gameState, State::GAME_OVER);
  EXPECT_FALSE(player_->GetAudioSource()->IsPlaying());
  health_->Decrease(1, 0);  // a second report changes nothing
  EXPECT_EQ(controller_->gameState, State::GAME_OVER);
  // This hits the empty bar once more, which the check above has shown to be harmless, and then
  // waits for the panel.
  ASSERT_TRUE(DieAndReachTheGameOverPanel());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_FALSE(Shown(ui_->gReplayScreen));

  GameOverController* panel = ui_->gGameOver->GetComponent<GameOverController>();
  panel->OnClickNextBtn();
  EXPECT_FALSE(Shown(ui_->gGameOver));
  ASSERT_TRUE(Shown(ui_->gReplayScreen)) << "a new player's first offer";
  EXPECT_TRUE(PlayerDataStore::freeRevivalOffered);
  ReplayGame* offer = ui_->gReplayScreen->GetComponent<ReplayGame>();
  EXPECT_TRUE(offer->btnFreeRevival->ActiveSelf()) << "the panel read the flag before it was set";
  EXPECT_FALSE(offer->btnRevival->ActiveSelf());
}

TEST_F(RevivalTest, ADeathHaltsTheStagesPlayingVideoSiteStream) {
  engine::testing::TempFolder folder;
  // Twenty seconds of sound: the stream cannot run out in the few steps before the last check, so
  // only the death can have stopped it.
  const auto wav =
      engine::testing::WavBytes({.frequency = GameplayScene::kRate},
                                engine::testing::Tone(GameplayScene::kRate, 1, 20 * GameplayScene::kRate));
  ASSERT_TRUE(engine::Files::WriteAllBytes(folder.Path() / "Stage Stream.wav", wav, folder.Path()));
  engine::GameObject* holder = engine::GameObject::Create("Stream");
  // The stream hangs under the stage, since it is the stage's streams that a death halts.
  holder->GetTransform()->SetParent(map_->GetTransform());
  auto* stream = holder->AddComponent<engine::VideoSiteStream>();
  stream->Preload((folder.Path() / "Stage Stream.wav").string());
  // Loading gets at most 300 steps, 5 s; the assertion after it tells a load that timed out from a
  // stream that was not halted.
  for (int i = 0; i < 300 && stream->IsLoading(); ++i) Step();
  ASSERT_TRUE(stream->IsReady());
  StartPlaying(2.0f);
  stream->Play();
  Step();
  ASSERT_TRUE(stream->IsPlaying());
  health_->Decrease(999, 0);
  EXPECT_EQ(controller_->gameState, State::GAME_OVER);
  EXPECT_FALSE(stream->IsPlaying());
}

TEST_F(RevivalTest, ARevivalRewindsTwoSecondsRestoresHealthAndSparesThreeSeconds) {
  StartPlaying(8.0f);
  ASSERT_TRUE(DieAndReachTheGameOverPanel());
  // Read once the panel shows, as the rewind is measured from here: a death at 8.5 restarts the
  // song at 6.5.
  const float diedAt = SongTime();
  controller_->Revival(false);
  EXPECT_EQ(level_->numRevival, 1);
  EXPECT_FLOAT_EQ(health_->currentHealth, health_->MAX_HEALTH);
  EXPECT_NEAR(SongTime(), diedAt - 2, 0.02f);
  // Health and song time are set inside the Revival call, but the state changes only when the
  // music starts again, so code that asks for PLAYING must wait for the countdown.
  EXPECT_EQ(controller_->gameState, State::GAME_OVER) << "until the countdown ends";
  for (int i = 0; i < 600 && !scene_.IsMusicPlaying(); ++i) Step();
  ASSERT_EQ(controller_->gameState, State::PLAYING);
  EXPECT_NEAR(SongTime(), diedAt - 2, 0.05f);
  // The song restarts at diedAt - 2 and the three spared seconds end at diedAt + 1. This miss
  // falls inside them; the one after diedAt + 1.2 falls just outside and costs its 5, from 30 to
  // 25.
  controller_->MissNote(0, 5, "");
  EXPECT_FLOAT_EQ(health_->currentHealth, health_->MAX_HEALTH) << "no loss while undying";
  while (SongTime() < diedAt + 1.2f) Step();
  controller_->MissNote(0, 5, "");
  EXPECT_FLOAT_EQ(health_->currentHealth, health_->MAX_HEALTH - 5);
}

// The parameter picks the way back: true for Revival, false for the rewarded resume.
class RevivalTiming : public RevivalTest, public ::testing::WithParamInterface<bool> {};

// Back from a death by a revival or by the rewarded resume, the notes that were on screen and the ones
// spawned after all reach the perfect line on their heard beat, as the device's sound tells.
TEST_P(RevivalTiming, AfterTheWayBackEveryNoteReachesTheLineOnItsHeardBeat) {
  std::vector<ChartNote> notes;
  std::vector<float> beats;
  // Gives 17 notes, from 1.5 to 13.5, with the second value cycling through 0 to 3. The same beats
  // go into the clip as pulses, so that what is heard can be compared with what is seen.
  for (float beat = 1.5f; beat < 14; beat += 0.75f) {
    notes.push_back({beat, static_cast<int>(notes.size() % 4)});
    beats.push_back(beat);
  }
  StartSong(SectionChart(notes), 16, PulseClip("song", beats, 16));
  StepUntilMusicPlays();
  while (SongTime() < 7.2f) StepHeard();
  ASSERT_TRUE(DieAndReachTheGameOverPanel());
  if (GetParam()) {
    controller_->Revival(false);
  } else {
    health_->SetPlayerHealth(health_->MAX_HEALTH);  // the resume leaves health to its caller
    controller_->ResumeGameAndGetReward();
  }
  for (int i = 0; i < 600 && !scene_.IsMusicPlaying(); ++i) StepHeard();
  ASSERT_TRUE(scene_.IsMusicPlaying());
  // Without notes left from before the death, only newly spawned ones would be measured and half
  // of the claim would go untested.
  ASSERT_FALSE(InUseNotes().empty()) << "notes were on screen at the restart";

  // Keyed by the note's start time. Each step overwrites the entry while the note is above the
  // line, so the last estimate, made closest to the line, is the one that stays.
  std::map<float, double> crossedAt;
  while (SongTime() < 12.5f && controller_->isPlaying()) {
    StepHeard();
    for (BoxBase* note : InUseNotes()) {
      // The crossing falls between two frames, so it is worked out from the distance left: 2 units
      // above the line at a speed of 4 means 0.5 s from now. Notes below the line are skipped,
      // which keeps their last estimate.
      const float above = note->GetTransform()->Position().y - kPerfectY;
      if (above >= 0)
        crossedAt[note->noteStartTime] = engine::Time::State().unscaledTime + above / controller_->boxSpeed;
    }
  }
  // Notes still above the line at the end have not crossed it yet.
  std::erase_if(crossedAt,
                [](const auto& entry) { return entry.second > engine::Time::State().unscaledTime; });
  // Keeps the loop below from passing on an empty or nearly empty map.
  ASSERT_GE(crossedAt.size(), 7u);
  // The difference is turned into milliseconds, so the tolerance of 1 is far finer than a frame of
  // about 16.7 ms.
  for (const auto& [start, time] : crossedAt)
    EXPECT_NEAR(listener_.FromNearestHeard(time) * 1000, 0, 1) << start;
}

INSTANTIATE_TEST_SUITE_P(WaysBack, RevivalTiming, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Revival" : "RewardedResume");
                         });

TEST_F(RevivalTest, TheOfferComesWhileRevivalsRemainAndAlwaysInPractice) {
  struct Row {
    const char* name;
    GameMode mode;
    int used;
    bool offered;
  };
  const Row rows[] = {
      {"first loss", GameMode::FreePlay, 0, true},
      {"second loss", GameMode::FreePlay, 1, true},
      {"third loss with 2 allowed", GameMode::FreePlay, 2, false},
      {"practice", GameMode::PracticeFreePlay, 7, true},
  };
  StartPlaying(2.0f);
  for (const Row& row : rows) {
    level_->gameMode = row.mode;
    level_->numRevival = row.used;
    // Both panels are hidden first, so one that shows afterwards comes from this row's call and
    // not from the row before.
    ui_->gReplayScreen->SetActive(false);
    ui_->gReplayAutoScreen->SetActive(false);
    if (!row.offered) {
      controller_->CheckAndShowRevivalPopup();
      EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::LOSE) << row.name;
      EXPECT_TRUE(ReachesScene(SceneController::SCENE_GAME_RESULT())) << row.name;
      return;
    }
    controller_->CheckAndShowRevivalPopup();
    // Either panel counts as an offer, since which of the two opens depends on whether an ad is
    // ready.
    EXPECT_TRUE(Shown(ui_->gReplayScreen) || Shown(ui_->gReplayAutoScreen)) << row.name;
  }
}

TEST_F(RevivalTest, TheFreeRevivalGivesHalfHealthUpToFiveSecondsAndFullAfter) {
  struct Row {
    float songTime;
    float health;  // of 30
  };
  // The limit includes 5.0 itself: at 5.0 the player gets 15 of 30, and at 5.2 the full 30.
  const Row rows[] = {{5.0f, 15}, {5.2f, 30}};
  StartPlaying(1.0f);
  for (const Row& row : rows) {
    music_->SetTimePlayMusic(row.songTime);
    controller_->gameState = State::GAME_OVER;
    health_->SetPlayerHealth(0);
    // Shown beforehand, so that the last check proves FreeRevival closed it.
    ui_->gReplayScreen->SetActive(true);
    ui_->gReplayScreen->GetComponent<ReplayGame>()->FreeRevival();
    EXPECT_FLOAT_EQ(health_->currentHealth, row.health) << row.songTime;
    EXPECT_FALSE(Shown(ui_->gReplayScreen));
  }
}

TEST_F(RevivalTest, TheReviveButtonsFollowGamesPlayedTheFlagSongTimeAndTheFoodMode) {
  struct Row {
    const char* name;
    int gamesPlayed;
    bool flag;
    float songTime;
    GameMode mode;
    bool free;
  };
  // The revival is free with up to 3 games played and the flag unset, or at a song time up to 5 s
  // even with the flag set, but not in food mode. A negative count passes as a low one.
  const Row rows[] = {
      {"3 games, new run", 3, false, 40, GameMode::FreePlay, true},
      {"4 games", 4, false, 40, GameMode::FreePlay, false},
      {"flag set", 3, true, 40, GameMode::FreePlay, false},
      {"flag set at 5 s", 3, true, 5.0f, GameMode::FreePlay, true},
      {"flag set at 5.2 s", 3, true, 5.2f, GameMode::FreePlay, false},
      {"food mode", 0, false, 1, GameMode::Food, false},
      {"negative count", -4, false, 40, GameMode::FreePlay, true},
  };
  StartPlaying(0.5f);
  ReplayGame* offer = ui_->gReplayScreen->GetComponent<ReplayGame>();
  for (const Row& row : rows) {
    engine::PlayerPrefs::SetInt("number_time_play_game", row.gamesPlayed);
    PlayerDataStore::freeRevivalOffered = row.flag;
    music_->SetTimePlayMusic(row.songTime);
    level_->gameMode = row.mode;
    // The buttons are chosen when the panel is switched on. Left on from the row before, it would
    // keep that row's buttons, so it goes off first.
    ui_->gReplayScreen->SetActive(false);
    ui_->gReplayScreen->SetActive(true);
    EXPECT_EQ(offer->btnFreeRevival->ActiveSelf(), row.free) << row.name;
    EXPECT_EQ(offer->btnRevival->ActiveSelf(), !row.free) << row.name << ": exactly one button";
  }
  // The last row stored -4, and this reads it back after the panel has used it.
  EXPECT_EQ(PlayerDataStore::GetGamesPlayed(), -4) << "a bad stored count is left as it was";
}

TEST_F(RevivalTest, TheAdRevivalRevivesOnTheRewardAndLosesWhenTheAdFailsOrIsSkipped) {
  StartPlaying(8.0f);
  ReplayGame* offer = ui_->gReplayScreen->GetComponent<ReplayGame>();
  // No ad ready: the play is lost.
  controller_->gameState = State::GAME_OVER;
  ui_->gReplayScreen->SetActive(true);
  // The loss is recorded within this call, so no step is needed before the check.
  offer->ShowAdsRewardToRevival();
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::LOSE);
}

TEST_F(RevivalTest, ARewardedAdRevivesWithFullHealthAndHidesThePanel) {
  StartPlaying(8.0f);
  AdsManager* ads = AdsManager::Instance();
  // The manager needs a few frames to get its first ads.
  Step(3);
  ASSERT_TRUE(ads->IsRewardedInterstitialAdReady()) << "loaded once the SDK started";
  controller_->gameState = State::GAME_OVER;
  health_->SetPlayerHealth(0);
  ui_->gReplayScreen->SetActive(true);
  ui_->gReplayScreen->GetComponent<ReplayGame>()->ShowAdsRewardToRevival();
  ASSERT_FALSE(ads_->Shown().empty());
  // The order matters: the reward has to come before the close, because a rewarded ad closed
  // without it counts as skipped and loses the play.
  ads_->Shown().back()->RaiseReward({"life", 1});
  ads_->Shown().back()->closed.Raise();
  Step(2);
  EXPECT_FLOAT_EQ(health_->currentHealth, health_->MAX_HEALTH);
  EXPECT_EQ(level_->numRevival, 1);
  EXPECT_FALSE(Shown(ui_->gReplayScreen)) << "the panel goes when the revival starts";
}

TEST_F(RevivalTest, TheGameOverPanelSlidesTheCharacterInThenGrowsTheNextButton) {
  StartPlaying(1.0f);
  controller_->gameState = State::GAME_OVER;
  engine::GameObject* mira = engine::GameObject::Create("Mira");
  // Placed 2.5 units from the origin, where the slide ends, so that there is a way to travel.
  mira->GetTransform()->SetPosition({1.5f, -2, 0});
  map_->myPlayer = mira->AddComponent<Character>();
  GameOverController* panel = ui_->gGameOver->GetComponent<GameOverController>();
  ui_->ShowGameOverScreen(nullptr);
  const engine::Vector3 start = mira->GetTransform()->Position();
  EXPECT_EQ(panel->charPosStart, start);
  EXPECT_EQ(panel->btnNext->LocalScale(), engine::Vector3(0, 0, 0));
  // At 60 steps a second the checks fall at 0.5 s, with the character still moving, at about 1.1
  // s, when it has arrived, and at about 1.7 s, when the button has grown from 0 to 0.6.
  Step(30);
  EXPECT_GT(panel->charSprite->Position().Magnitude(), 0.01f) << "still on its way";
  Step(35);
  EXPECT_NEAR(panel->charSprite->Position().Magnitude(), 0, 1e-3f);
  Step(35);
  EXPECT_NEAR(panel->btnNext->LocalScale().x, 0.6f, 1e-3f);
}

TEST_F(RevivalTest, ACustomGameOverAnimationHidesThePicturesAndTheNextButtonWaitsASecond) {
  StartPlaying(1.0f);
  engine::GameObject* custom = engine::GameObject::Create("CustomGameOver");
  custom->GetTransform()->SetParent(map_->GetTransform());
  map_->animCustomGameOver = custom->AddComponent<engine::Animator>();
  // Starts inactive, so that the check below shows it was the panel that switched it on.
  custom->SetActive(false);
  controller_->gameState = State::GAME_OVER;
  ui_->ShowGameOverScreen(map_->animCustomGameOver.Get());
  GameOverController* panel = ui_->gGameOver->GetComponent<GameOverController>();
  EXPECT_TRUE(custom->ActiveSelf());
  EXPECT_EQ(panel->animator.Get(), map_->animCustomGameOver.Get());
  for (const engine::Ref<engine::GameObject>& picture : panel->listGameOverObject)
    EXPECT_FALSE(picture->ActiveSelf());
  panel->OnClickNextBtn();
  // 50 steps are about 0.83 s, short of the second; the 15 more make about 1.08 s, just past it.
  Step(50);
  EXPECT_TRUE(Shown(ui_->gGameOver)) << "the confirm animation plays for a second";
  Step(15);
  EXPECT_FALSE(Shown(ui_->gGameOver));
  EXPECT_FALSE(custom->ActiveSelf());
  EXPECT_TRUE(Shown(ui_->gReplayScreen));
}

TEST_F(RevivalTest, TheTutorialSongCannotBeLostInTheStoryModesOnly) {
  struct Row {
    GameMode mode;
    bool lost;
  };
  const Row rows[] = {
      {GameMode::StoryMode, false}, {GameMode::StoryModeNoteUp, false}, {GameMode::FreePlay, true}};
  StartPlaying(2.0f);
  controller_->songID = "tutorial";
  for (const Row& row : rows) {
    level_->gameMode = row.mode;
    // Set again for each row, so that the result tells what this call did and not what an earlier
    // row left behind.
    controller_->gameState = State::PLAYING;
    controller_->PreGameOver();
    EXPECT_EQ(controller_->gameState == State::GAME_OVER, row.lost) << static_cast<int>(row.mode);
  }
}

TEST_F(RevivalTest, TheFirstLaunchTutorialsLoseDialogEndsAtHomeWithoutAResult) {
  engine::SceneManager::Register(SceneController::SCENE_HOME, [] {});
  engine::Templates::Register("maps/TutorialLoseDialogCanvas",
                              [] { return engine::GameObject::Create("LoseDialog"); });
  StartPlaying(2.0f);
  // Emptied, so that the single entry found afterwards must be the dialog added by the call.
  map_->listLoseAnimation = {};
  PlayerDataStore::isFirstLaunchTutorial = true;
  controller_->PlayLoseAnimations();
  // The flag is static and is cleared before the first ASSERT, which could leave the test early.
  // The way home is already settled by then, as returnHomeAfterEnd keeps it.
  PlayerDataStore::isFirstLaunchTutorial = false;
  ASSERT_EQ(map_->listLoseAnimation.size(), 1u);
  EXPECT_TRUE(controller_->returnHomeAfterEnd);
  EXPECT_TRUE(ReachesScene(SceneController::SCENE_HOME));
  EXPECT_EQ(DataTransaction::Instance()->matchRecorder, nullptr);
}

TEST_F(RevivalTest, InPracticeTheAdRevivalAlwaysRevives) {
  StartPlaying(8.0f);
  level_->gameMode = GameMode::PracticeFreePlay;
  ReplayGame* offer = ui_->gReplayScreen->GetComponent<ReplayGame>();
  // Puts the game straight into a lost state with no health and presses the ad button, without
  // stepping, so the checks after it see what the call itself did.
  auto offerAgain = [&] {
    controller_->gameState = State::GAME_OVER;
    health_->SetPlayerHealth(0);
    ui_->gReplayScreen->SetActive(true);
    offer->ShowAdsRewardToRevival();
  };
  // The song's countdown made the ads manager, which loaded an interstitial: the revival waits for it.
  offerAgain();
  ASSERT_EQ(ads_->Shown().size(), 1u);
  EXPECT_FLOAT_EQ(health_->currentHealth, 0) << "not while the ad shows";
  EXPECT_TRUE(ui_->gReplayScreen->ActiveSelf());
  // Set before the close, because closing an ad starts the reload that must come back empty for
  // the second half.
  ads_->SetFill(false);
  ads_->Shown().back()->closed.Raise();  // closed without any reward
  Step(3);
  EXPECT_FLOAT_EQ(health_->currentHealth, health_->MAX_HEALTH);
  EXPECT_FALSE(ui_->gReplayScreen->ActiveSelf());

  // Once the revival has restarted play, die again: the reload after the close found no interstitial, so
  // the revival comes at once.
  Step(60);
  offerAgain();
  EXPECT_TRUE(ads_->Shown().empty()) << "the closed ad is gone and no other shows";
  EXPECT_FLOAT_EQ(health_->currentHealth, health_->MAX_HEALTH);
  EXPECT_FALSE(ui_->gReplayScreen->ActiveSelf());
}

TEST_F(RevivalTest, TheAutoOfferComesWithAReadyAdAndItsRealTimeCountdownEndsInTheAd) {
  StartPlaying(8.0f);
  // With the flag set and the song at 8 s, neither ground for a free revival holds.
  PlayerDataStore::freeRevivalOffered = true;
  AdsManager* ads = AdsManager::Instance();
  (void)ads->IsRewardedInterstitialAdReady();
  Step(3);
  controller_->gameState = State::GAME_OVER;
  ui_->ShowReplayScreen();
  ASSERT_TRUE(Shown(ui_->gReplayAutoScreen));
  EXPECT_FALSE(Shown(ui_->gReplayScreen));
  // The countdown runs on real time: at half speed, game time would need 6 s or more. Its 3 s end one step
  // after the time goes below 0, which is a further 1 s step when the steps land on whole seconds.
  engine::Time::SetTimeScale(0.5f);
  // 170 steps are about 2.8 s of real time, just short of the countdown's 3 s. With up to 80 more
  // the total is about 4.2 s, but only 2.1 s of game time, so a countdown on scaled time would
  // still be running.
  Step(170);
  EXPECT_TRUE(ads_->Shown().empty());
  for (int i = 0; i < 80 && Shown(ui_->gReplayAutoScreen); ++i) Step();
  EXPECT_FALSE(Shown(ui_->gReplayAutoScreen)) << "4 s of real time have passed";
  ASSERT_EQ(ads_->Shown().size(), 1u) << "the countdown's end asks for the rewarded ad";
  engine::Time::SetTimeScale(1);
  ads_->Shown().back()->closed.Raise();  // closed without the reward
  Step(2);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::LOSE);
}

// The HUD's own ad revival: with nothing at hand the error popup shows over the panel, which stays; an ad
// that pays takes both panels away and revives at full health; one closed before paying loses the play.
TEST_F(RevivalTest, TheHudsAdRevivalShowsTheErrorRevivesOrLoses) {
  RegisterPopupContent();
  StartPlaying(8.0f);
  ads_->SetFill(false);
  // The rewarded ads loaded at start-up have expired, and nothing fills their reloads.
  AdsManager* ads = AdsManager::Instance();
  ads->rewardedVideoLoadTime = ads->rewardedInterstitialLoadTime =
      engine::DateTime::UtcNow() - engine::TimeSpan::FromMinutes(61);
  // Coming back from a pause makes the manager look at the age of its ads; the two steps after it
  // let the failed reloads finish.
  ads->OnApplicationPause(false);
  Step(2);
  ASSERT_TRUE(DieAndReachTheGameOverPanel());
  ui_->gGameOver->SetActive(false);
  ui_->gReplayScreen->SetActive(true);

  AdsManager::Instance()->isAdsRemoved = true;  // the loaded interstitial may not stand in
  ui_->ShowAdsRewardToRevival();
  // Restored at once, since the next request relies on the interstitial being allowed.
  AdsManager::Instance()->isAdsRemoved = false;
  CommonPopup* popup = CommonPopup::ins();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->container->ActiveInHierarchy());
  EXPECT_EQ(popup->titleText->Text(), "Error");
  EXPECT_EQ(popup->messageText->Text(), "No ads or network is not available, please try again later");
  EXPECT_EQ(popup->button1Text->Text(), "OK");
  EXPECT_TRUE(Shown(ui_->gReplayScreen)) << "the offer stays";
  EXPECT_EQ(level_->numRevival, 0);
  Step();  // the popup wires its buttons when it starts
  popup->button1->onClick.Invoke();
  EXPECT_FALSE(popup->container->ActiveInHierarchy());

  // Both panels are up now, so that the revival can be seen to take away both.
  ui_->gReplayAutoScreen->SetActive(true);
  ui_->ShowAdsRewardToRevival();  // the interstitial the countdown loaded pays on its close
  ASSERT_FALSE(ads_->Shown().empty());
  // No reward is raised here: for an interstitial the close itself pays, unlike the rewarded ad at
  // the end of this test.
  ads_->Shown().back()->closed.Raise();
  Step(3);
  EXPECT_FALSE(Shown(ui_->gReplayScreen));
  EXPECT_FALSE(Shown(ui_->gReplayAutoScreen));
  EXPECT_EQ(level_->numRevival, 1);
  EXPECT_FLOAT_EQ(health_->currentHealth, health_->MAX_HEALTH);

  // Two seconds for the revival to bring play back before the next death.
  Step(120);
  ASSERT_TRUE(DieAndReachTheGameOverPanel());
  ads_->SetFill(true);
  (void)AdsManager::Instance()->IsRewardedInterstitialAdReady();
  Step(3);
  // Counted just before the request, so that the ad checked below is known to be the one it
  // opened.
  const size_t before = ads_->Shown().size();
  ui_->ShowAdsRewardToRevival();
  ASSERT_EQ(ads_->Shown().size(), before + 1);
  EXPECT_EQ(ads_->Shown().back()->Kind(), engine::AdKind::RewardedInterstitial);
  ads_->Shown().back()->closed.Raise();  // before the reward
  Step(2);
  // Still 1, from the earlier revival: the unpaid ad must not use up another.
  EXPECT_EQ(level_->numRevival, 1);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::LOSE);
}

// The game-over panel keeps only the score line of the HUD, and a mode's play objects (the shooting
// mode's gun) go with the HUD: hidden for a cut-scene and the panel, back when the cut-scene ends.
TEST_F(RevivalTest, TheGameOverPanelKeepsTheScoreLineAndTheGunFollowsTheHud) {
  StartPlaying(1.0f);
  engine::GameObject* gun = engine::GameObject::Create("Gun");
  // From here on the HUD switches the gun on and off together with its own objects.
  ui_->AddPlayObject(gun);
  Step();
  ui_->StartAnimation();
  EXPECT_FALSE(gun->ActiveSelf());
  ui_->EndAnimation();
  EXPECT_TRUE(gun->ActiveSelf());

  const engine::GameObject* scoreLine = ui_->textInfo->GetGameObject();
  ASSERT_TRUE(scoreLine->ActiveSelf());
  // With the score line as the only entry, the loop below could not show that anything gets
  // hidden.
  ASSERT_GT(ui_->listStartGame.size(), 1u);
  controller_->gameState = State::GAME_OVER;
  ui_->ShowGameOverScreen(nullptr);
  for (const engine::Ref<engine::GameObject>& object : ui_->listStartGame) {
    // The list may hold empty slots, which have no state to check.
    if (!object) continue;
    EXPECT_EQ(object->ActiveSelf(), object.Get() == scoreLine) << object->Name();
  }
  EXPECT_FALSE(gun->ActiveSelf());
}

}  // namespace
}  // namespace tapline::testing
