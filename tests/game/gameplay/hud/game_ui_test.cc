/*
 * Exercises the in-game HUD: the score line, the settings that show or hide its parts, cut scenes,
 * the pause and end panels, and the countdown before play. The base fixture wires a level,
 * controller, stage and music to one GameUI, and a test changes their fields, calls the HUD's
 * method and reads back objects, text or time scale. The replay, home and countdown tests step
 * frames as well, since their effects come after a delay. Settings, time scale and several flags
 * are global, so tests that change them have to leave them as others expect.
 */
#include "game/gameplay/hud/game_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/video/video_player.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/menus/home/setting_controller.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/heard_beat_support.h"
#include "tests/game/gameplay/hud/hud_test_support.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Fills in what most of the HUD calls here rely on. Tests add the rest themselves, such as the tap
// area, the skip button or a panel, before they call the method that uses it.
class GameUITest : public testing::HudTest {
 protected:
  GameUITest() {
    level_ = GameObject::Create("Level")->AddComponent<LevelController>();
    auto song = std::make_shared<Song>();
    song->singer = "Lumi";
    song->songName = "Night Run";
    level_->listSong = {song};
    controller_ = GameObject::Create("GameController")->AddComponent<GameController>();
    controller_->baseBoxSpeed = 4;
    // The score line shows this speed divided by the base speed: 6 / 4 reads as x1.5.
    controller_->boxSpeed = 6;
    map_ = GameObject::Create("Stage")->AddComponent<MapData>();
    controller_->mapData = map_;
    music_ = GameObject::Create("Music")->AddComponent<MusicController>();
    // At 120 bpm a beat lasts 0.5 s, the length on which the countdown tests base their waits.
    music_->bpm = 120;
    controller_->musicController = music_;
    ui_ = engine::CreateUiObject("Hud")->AddComponent<GameUI>();
    ui_->textInfo = engine::CreateUiObject("Score")->AddComponent<engine::UiText>();
    health_ = engine::CreateUiObject("HealthBar")->AddComponent<HealthBar>();
    other_ = engine::CreateUiObject("Other");
    // The third object has no part in the settings; it shows that hiding the bar or the score
    // leaves the rest of the list alone.
    ui_->listStartGame = {health_->GetGameObject(), ui_->textInfo->GetGameObject(), other_};
  }
  // Both values are global. A test may end with the clock stopped, which would freeze the steps of
  // the next one.
  ~GameUITest() override {
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
    engine::Time::SetTimeScale(1);
  }

  // The text is rebuilt at each call, so a test can change a counter and read the line straight
  // away.
  std::string Line() {
    ui_->UpdateScoreInfo();
    return ui_->textInfo->Text();
  }

  LevelController* level_ = nullptr;
  GameController* controller_ = nullptr;
  MapData* map_ = nullptr;
  MusicController* music_ = nullptr;
  GameUI* ui_ = nullptr;
  HealthBar* health_ = nullptr;
  GameObject* other_ = nullptr;
};

TEST_F(GameUITest, TheScoreLineReadsTheSongSpeedAndPlay) {
  // The line shows the sum of the level's score so far and this song's: 1,234,000 + 567. With 9
  // perfect hits and 3 misses the accuracy is 9 / 12, or 75%.
  level_->currentScore = 1234000;
  controller_->score = 567;
  controller_->missCount = 3;
  controller_->perfectCount = 9;
  controller_->coolCount = 0;
  EXPECT_EQ(Line(), "Lumi | Night Run | Speed:x1.5\nScore:1,234,567 | Misses:3 | Accuracy:75% | Rating:SDCB");
  // Landscape keeps the same content but joins the two lines with a bar.
  level_->gameMode = GameMode::FreePlayLandscape;
  EXPECT_EQ(Line(),
            "Lumi | Night Run | Speed:x1.5 | Score:1,234,567 | Misses:3 | Accuracy:75% | Rating:SDCB");
}

TEST_F(GameUITest, TheScoreLineFormsPerMode) {
  struct Row {
    bool bot;
    GameMode mode;
    bool autoPlay;
    std::string line;
  };
  // Bot play wins over auto play and, like practice, drops the score part. With nothing judged yet
  // the accuracy reads 100% and the rating is a question mark.
  const Row rows[] = {
      {true, GameMode::FreePlay, false, "BOT PLAY\nLumi | Night Run | Speed:x1"},
      {true, GameMode::FreePlay, true, "BOT PLAY\nLumi | Night Run | Speed:x1"},
      {false, GameMode::PracticeFreePlay, false, "PRACTICE MODE\nLumi | Night Run | Speed:x1"},
      {false, GameMode::FreePlay, false,
       "Lumi | Night Run | Speed:x1\nScore:0 | Misses:0 | Accuracy:100% | Rating:?"},
      {false, GameMode::FreePlay, true,
       "<color=#00ff00>AUTO PLAY</color>\nLumi | Night Run | Speed:x1\nScore:0 | Misses:0 | Accuracy:100% | "
       "Rating:?"},
  };
  // 4 / 4 is printed as x1, without decimals.
  controller_->boxSpeed = 4;
  for (const Row& row : rows) {
    level_->isBotPlay = row.bot;
    level_->gameMode = row.mode;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = row.autoPlay;
    EXPECT_EQ(Line(), row.line);
  }
}

TEST_F(GameUITest, TheRatingAndAccuracyFollowTheJudgements) {
  struct Row {
    int perfect, good, cool, misses;
    std::string tail;
  };
  // A good hit counts three quarters and a cool one half: (3 + 0.75) / 4 is 93.75% and (3 + 0.5) /
  // 4 is 87.5%. A miss counts nothing, so 10 of 20 gives 50%. The rating drops from SFC to GFC
  // with a good hit and to FC with a cool one.
  for (const Row& row :
       {Row{4, 0, 0, 0, "Accuracy:100% | Rating:SFC"}, Row{3, 1, 0, 0, "Accuracy:93.75% | Rating:GFC"},
        Row{3, 0, 1, 0, "Accuracy:87.5% | Rating:FC"}, Row{10, 0, 0, 10, "Accuracy:50% | Rating:Clear"}}) {
    controller_->perfectCount = row.perfect;
    controller_->goodCount = row.good;
    controller_->coolCount = row.cool;
    controller_->missCount = row.misses;
    EXPECT_TRUE(Line().ends_with(row.tail)) << Line();
  }
}

TEST_F(GameUITest, HudSettingsShowAndHideTheScoreLineAndTheBar) {
  struct Row {
    int hud;
    bool twoPlayer;
    bool bar, score;
  };
  // The rows share one HUD, so the third also proves that the bar comes back after being hidden.
  // Two-player mode hides the score line but keeps the bar.
  for (const Row& row : {Row{1, false, true, true}, Row{0, false, false, false}, Row{1, true, true, false}}) {
    PlayerPrefs::SetInt("is_show_hud", row.hud);
    controller_->isTwoMarlixMode = row.twoPlayer;
    ui_->ApplySetting();
    EXPECT_EQ(health_->GetGameObject()->ActiveSelf(), row.bar) << row.hud << row.twoPlayer;
    EXPECT_EQ(ui_->textInfo->GetGameObject()->ActiveSelf(), row.score) << row.hud << row.twoPlayer;
    EXPECT_TRUE(other_->ActiveSelf());
  }
}

TEST_F(GameUITest, TheTimeBarFollowsTheSongLengthSettingUnderTheHudSetting) {
  GameObject* timeBar = engine::CreateUiObject("TimeBar");
  timeBar->AddComponent<MusicTimeBar>();
  // The time bar joins the list that already holds the health bar and the score line.
  ui_->listStartGame.push_back(timeBar);
  struct Row {
    int hud, songLength;
    bool twoPlayer;
    bool bar, score, time;
  };
  // The third row turns the song length on while the HUD is off, and the HUD setting wins. In the
  // fourth, two-player mode takes away the score line but not the time bar.
  for (const Row& row : {Row{1, 1, false, true, true, true}, Row{1, 0, false, true, true, false},
                         Row{0, 1, false, false, false, false}, Row{1, 1, true, true, false, true}}) {
    PlayerPrefs::SetInt("is_show_hud", row.hud);
    PlayerPrefs::SetInt("is_show_song_length", row.songLength);
    controller_->isTwoMarlixMode = row.twoPlayer;
    ui_->ApplySetting();
    const std::string at =
        std::to_string(row.hud) + std::to_string(row.songLength) + (row.twoPlayer ? "2" : "");
    EXPECT_EQ(health_->GetGameObject()->ActiveSelf(), row.bar) << at;
    EXPECT_EQ(ui_->textInfo->GetGameObject()->ActiveSelf(), row.score) << at;
    EXPECT_EQ(timeBar->ActiveSelf(), row.time) << at;
    EXPECT_TRUE(other_->ActiveSelf()) << at;
  }
}

TEST_F(GameUITest, SettingsGiveTheFpsOverlayAndBothSongSourcesTheVolumeSetting) {
  // The overlay is not handed to the HUD; ApplySetting has to find it in the scene.
  auto* fps = engine::CreateUiObject("Fps")->AddComponent<FpsCounter>();
  fps->text = engine::CreateUiObject("FpsText")->AddComponent<engine::UiText>();
  auto* player = GameObject::Create("Player")->AddComponent<MusicPlayer>();
  music_->musicPlayer = player;
  SettingController::CurrentVolume = 0.5f;
  PlayerPrefs::SetInt("is_show_fps", 0);
  ui_->ApplySetting();
  EXPECT_FALSE(fps->text->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(player->instrumentalSource->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(player->vocalSource->Volume(), 0.5f);
  // Off first, then on: the setting must also bring back a text that it hid before.
  PlayerPrefs::SetInt("is_show_fps", 1);
  ui_->ApplySetting();
  EXPECT_TRUE(fps->text->GetGameObject()->ActiveSelf());
  // The volume is static, so it is put back for later tests.
  SettingController::CurrentVolume = 1;
}

TEST_F(GameUITest, ACutSceneHidesTheHudAndTapAreasAndItsEndRaisesThemFromBelow) {
  GameObject* tap = GameObject::Create("TapArea");
  tap->GetTransform()->SetLocalPosition({1, -3, 0});
  controller_->tTapArea = tap->GetTransform();
  // The height to which the tap area must return; it equals the starting y, so the last checks
  // compare with the place before the cut scene.
  controller_->tapAreaPositionY = -3;
  controller_->sizeChangeRatio = 1;
  ui_->gButtonSkip = GameObject::Create("Skip");
  ui_->StartAnimation();
  EXPECT_TRUE(ui_->gButtonSkip->ActiveSelf());
  for (const auto& object : ui_->listStartGame) EXPECT_FALSE(object->ActiveSelf());
  EXPECT_FALSE(tap->ActiveSelf());
  ui_->EndAnimation();
  EXPECT_FALSE(ui_->gButtonSkip->ActiveSelf());
  for (const auto& object : ui_->listStartGame) EXPECT_TRUE(object->ActiveSelf());
  EXPECT_TRUE(tap->ActiveSelf());
  // The end of the cut scene first drops the tap area to -10, then raises it over the following
  // frames.
  EXPECT_FLOAT_EQ(tap->GetTransform()->LocalPosition().y, -10);
  // Partway through the rise; just the direction is checked here, and 0.3 s later the area must
  // have arrived. Its x of 1 has to survive the movement.
  Seconds(0.25);
  EXPECT_GT(tap->GetTransform()->LocalPosition().y, -10);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(tap->GetTransform()->LocalPosition().y, -3);
  EXPECT_FLOAT_EQ(tap->GetTransform()->LocalPosition().x, 1);
}

TEST_F(GameUITest, ACutSceneSendsTheStageVideoOutOfSightAndItsEndBringsItBack) {
  auto* video = GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
  video->GetTransform()->SetPosition({1, 2, 0});
  map_->videoPlayer = video;
  // The place the video is brought back to, the same as where it stands before the cut scene.
  map_->videoPlayerHomePosition = {1, 2, 0};
  ui_->StartAnimation();
  // The video is moved far away in x and z, and the check is on its position, not on whether it is
  // active.
  EXPECT_FLOAT_EQ(video->GetTransform()->Position().x, 999);
  EXPECT_FLOAT_EQ(video->GetTransform()->Position().z, 999);
  ui_->EndAnimation();
  EXPECT_FLOAT_EQ(video->GetTransform()->Position().x, 1);
  EXPECT_FLOAT_EQ(video->GetTransform()->Position().y, 2);
}

TEST_F(GameUITest, TheSkipTutorialButtonShowsOnlyInTheStoryTutorialAndPauseHidesOnTheFirstLaunch) {
  struct Row {
    std::string songId;
    GameMode mode;
    bool firstLaunch;
    bool skipShown, pauseShown;
  };
  // The skip button needs both the tutorial song and story mode; either one alone is not enough.
  // The pause button depends on the first-launch flag, as the first and last rows show.
  const Row rows[] = {
      {"tutorial", GameMode::StoryMode, false, true, true},
      {"tutorial", GameMode::FreePlay, false, false, true},
      {"night-run", GameMode::StoryMode, false, false, true},
      {"tutorial", GameMode::StoryMode, true, true, false},
  };
  for (const Row& row : rows) {
    level_->listSong.front()->id = row.songId;
    level_->gameMode = row.mode;
    PlayerDataStore::isFirstLaunchTutorial = row.firstLaunch;
    // A new HUD for each row, because these buttons are set when the HUD starts. Its fields are
    // filled before the step in which that happens.
    GameUI* ui = engine::CreateUiObject("Hud")->AddComponent<GameUI>();
    ui->gButtonSkipTutorial = GameObject::Create("SkipTutorial");
    ui->buttonPause = GameObject::Create("Pause");
    Step();
    EXPECT_EQ(ui->gButtonSkipTutorial->ActiveSelf(), row.skipShown) << row.songId << row.firstLaunch;
    EXPECT_EQ(ui->buttonPause->ActiveSelf(), row.pauseShown) << row.songId << row.firstLaunch;
  }
  // The flag is static and the last row leaves it on.
  PlayerDataStore::isFirstLaunchTutorial = false;
}

TEST_F(GameUITest, TheResultAndWeekClearPanelsTakeTheScreen) {
  GameObject* tap = GameObject::Create("TapArea");
  controller_->tTapArea = tap->GetTransform();
  ui_->gGameResult = GameObject::Create("Result");
  ui_->gWeekClear = GameObject::Create("WeekClear");
  // The skip button starts visible, so its being hidden afterwards is the result screen's doing.
  ui_->gButtonSkip = GameObject::Create("Skip");
  ui_->gGameResult->SetActive(false);
  ui_->gWeekClear->SetActive(false);
  ui_->ShowResultScreen();
  EXPECT_TRUE(ui_->gGameResult->ActiveSelf());
  EXPECT_FALSE(ui_->gButtonSkip->ActiveSelf());
  EXPECT_FALSE(tap->ActiveSelf());
  for (const auto& object : ui_->listStartGame) EXPECT_FALSE(object->ActiveSelf());
  // Called with the result still open: the week-clear panel replaces it and does not lie on top.
  ui_->ShowWeekClearScreen();
  EXPECT_TRUE(ui_->gWeekClear->ActiveSelf());
  EXPECT_FALSE(ui_->gGameResult->ActiveSelf());
}

TEST_F(GameUITest, PauseHaltsTheClockAndResumeCountsDownAgain) {
  GameObject* panel = GameObject::Create("PausePanel");
  panel->SetActive(false);
  controller_->gameState = GameController::GameState::PLAYING;
  ui_->OnPauseButtonClick(panel);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(controller_->gameState, GameController::GameState::PAUSE);
  // The state and this flag are separate; input has to be held back as well as the clock.
  EXPECT_FALSE(controller_->canTouchedNote);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  ui_->OnPauseScreenPlayButtonClick(panel);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_TRUE(controller_->canTouchedNote) << "no interstitial is due: play resumes at once";
  // Play does not go straight on: the state returns to PREPARING, from which the countdown leads
  // back into the song.
  EXPECT_EQ(controller_->gameState, GameController::GameState::PREPARING);
}

TEST_F(GameUITest, ExitKeepsNoCustomRangeBotPlayOrBoostItem) {
  // Starts with the clock stopped, as the pause leaves it. Without the reset on exit the next
  // screen would stand still.
  engine::Time::SetTimeScale(0);
  // The level keeps its own fields and the boost state is static, so what is not cleared on the
  // way out would carry over into the next song.
  level_->isBotPlay = true;
  level_->startTimeCustom = 12;
  BoostItemState::isGhostTapActive = true;
  ui_->OnPauseScreenExitButtonClick();
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_FALSE(level_->isBotPlay);
  EXPECT_EQ(level_->startTimeCustom, 0);
  EXPECT_FALSE(BoostItemState::isGhostTapActive);
}

// A controller that records being sent home instead of leaving.
class HomeRecordingController : public GameController {
 public:
  int homes = 0;
  // Replaces the scene change with a count, so the test can tell when the call came and that it
  // came once.
  void GoToHome() override { ++homes; }
};

// The game-over panel with an animator that takes the "Confirm" trigger.
class GameOverPanelTest : public GameUITest {
 protected:
  GameOverPanelTest() {
    // The trigger must be declared before the controller is handed over. The test adds no state
    // that could consume it, so it can still be read as set after the click.
    confirmOnly_.parameters.push_back({"Confirm", engine::AnimatorParameterType::Trigger});
    GameObject* panel = GameObject::Create("GameOver");
    panel->SetActive(false);
    animator_ = GameObject::Create("PanelAnimation")->AddComponent<engine::Animator>();
    animator_->ChangeController(&confirmOnly_);
    panel->AddComponent<GameOverController>()->animator = animator_;
    ui_->gGameOver = panel;
  }

  engine::AnimatorController confirmOnly_;
  engine::Animator* animator_ = nullptr;
};

// The replay's prepared load is the real game scene when another test registered it, and is let go only
// later: the controller is read by handle.
TEST_F(GameOverPanelTest, AfterAGameOverReplayConfirmsOnThePanelThenReplaysAfterTheAnimationTime) {
  const engine::Ref<GameController> controller(controller_);
  // The click does two things at once, setting the trigger and starting the load; the replay
  // itself waits for the animation.
  ui_->OnBtnReplayClick();
  EXPECT_TRUE(animator_->IsTriggerSet("Confirm"));
  EXPECT_NE(controller_->preparedSceneLoad, nullptr) << "the scene starts loading at once";
  EXPECT_NE(controller_->gameState, GameController::GameState::PRE_GAME_OVER);
  // The extra 0.05 s carries the test past the end of the wait, so it does not depend on the exact
  // frame.
  Seconds(GameConfig::ANIM_TIME + 0.05);
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->gameState, GameController::GameState::PRE_GAME_OVER) << "then the replay";
}

TEST_F(GameOverPanelTest, AfterAGameOverHomeConfirmsOnThePanelThenGoesAfterTheAnimationTime) {
  // Created after the fixture's controller and not handed to the HUD, yet the click reaches it:
  // the newest controller becomes the current one.
  auto* home = GameObject::Create("HomeController")->AddComponent<HomeRecordingController>();
  ui_->OnBtnHomeClick();
  EXPECT_TRUE(animator_->IsTriggerSet("Confirm"));
  // Still 0 right after the click, so the later count of 1 proves the delay as well as the call.
  EXPECT_EQ(home->homes, 0);
  EXPECT_EQ(home->preparedSceneLoad, nullptr) << "home loads nothing ahead";
  Seconds(GameConfig::ANIM_TIME + 0.05);
  EXPECT_EQ(home->homes, 1);
}

// Without a stage animation the panel shows the player's game-over figure, else its losing icon, else no
// picture at all rather than a stand-in, and the picture starts from where the player stands.
TEST_F(GameUITest, TheGameOverPanelShowsThePlayersFigureElseItsLosingIconElseNoPicture) {
  GameObject* panel = engine::CreateUiObject("GameOver");
  panel->SetActive(false);
  auto* gameOver = panel->AddComponent<GameOverController>();
  auto* picture = engine::CreateUiObject("Character", panel->GetTransform())->AddComponent<engine::UiImage>();
  gameOver->charSprite = picture->GetTransform();
  ui_->gGameOver = panel;
  auto* player = GameObject::Create("Mira")->AddComponent<Character>();
  player->GetTransform()->SetPosition({1.5f, -3, 0});
  map_->myPlayer = player;
  // Any two different sprites would do; the digits are at hand from the HUD test support.
  engine::Sprite* figure = Digits()[1].Get();
  engine::Sprite* losing = Digits()[2].Get();
  const struct {
    engine::Sprite* figure;
    engine::Sprite* losing;
    engine::Sprite* shown;
  } cases[] = {{figure, losing, figure}, {nullptr, losing, losing}, {nullptr, nullptr, nullptr}};
  // The figure wins when both are given. The last case follows one that showed a picture, so the
  // old sprite has to be cleared and the image disabled, not just left unchanged.
  for (const auto& given : cases) {
    // Switched off again, so that every case opens the panel anew.
    panel->SetActive(false);
    player->gameOverSprite = given.figure;
    player->iconDie = given.losing;
    ui_->ShowGameOverScreen(nullptr);
    EXPECT_EQ(picture->GetSprite(), given.shown);
    EXPECT_EQ(picture->Enabled(), given.shown != nullptr);
    EXPECT_EQ(gameOver->charPosStart, player->GetTransform()->Position());
  }
}

class CountdownTest : public GameUITest {
 protected:
  CountdownTest() {
    holder_ = engine::CreateUiObject("StartGameCountDown");
    ui_->gStartGameCountDown = holder_;
    // The list runs backwards: index 0 is Go and index 2 is Ready, so the countdown shows its
    // images from the end of the list to the front.
    for (const char* name : {"Go", "Set", "Ready"}) {
      GameObject* image = engine::CreateUiObject(name, holder_->GetTransform());
      image->AddComponent<engine::UiImage>();
      image->SetActive(false);
      ui_->listCountDown.emplace_back(image);
    }
  }
  // Which countdown images show: "R", "S", "G" or "-".
  std::string Showing() const {
    // Same order as the list, one letter for each index. Two images showing at once would give two
    // letters and fail the comparisons.
    const char* names = "GSR";
    std::string shown;
    for (size_t i = 0; i < ui_->listCountDown.size(); ++i)
      if (ui_->listCountDown[i]->ActiveSelf()) shown += names[i];
    return shown.empty() ? "-" : shown;
  }
  // A beat of 0.5 s ends at the first frame after it.
  static constexpr int kBeatFrames = 31;
  GameObject* holder_ = nullptr;
};

// At 120 bpm the first voice comes a beat after the start, with no image, and "Go" two seconds on.
TEST_F(CountdownTest, TheBuiltInSetTakesFourHalfSecondBeatsAt120Bpm) {
  ui_->StartGameCount();
  // A quarter second in puts the samples near the middle of a beat instead of on its edge, and the
  // slight excess of each later step does not carry them out of their beat.
  Seconds(0.25);
  EXPECT_TRUE(holder_->ActiveSelf());
  std::string beats = Showing();
  for (int beat = 1; beat < 5; ++beat) {
    Step(kBeatFrames);
    beats += Showing();
  }
  // The first dash is the wait before the first voice, the second is that voice without an image.
  EXPECT_EQ(beats, "--RSG");
  Step(kBeatFrames);
  EXPECT_EQ(Showing(), "-");
  EXPECT_FALSE(holder_->ActiveSelf());
  // The fixture puts no IntroData on the holder, so the countdown must have added it and recorded
  // it as the set in use.
  EXPECT_EQ(ui_->introData.Get(), holder_->GetComponent<IntroData>());
}

TEST_F(CountdownTest, ABuiltInImageFadesInOutCubicOverItsBeatAndHidesAtTheEnd) {
  ui_->StartGameCount();
  // Looks for the first frame in which Ready shows. The limit of 186 frames makes the loop end
  // even if it does not appear, and the check after it reports that.
  for (int i = 0; i < 3 * kBeatFrames * 2 && !ui_->listCountDown[2]->ActiveSelf(); ++i) Step();
  engine::UiImage* ready = ui_->listCountDown[2]->GetComponent<engine::UiImage>();
  ASSERT_TRUE(ui_->listCountDown[2]->ActiveSelf());
  EXPECT_GT(ready->Alpha(), 0.99f) << "slow at the start";
  // Half of the 0.5 s fade, where an in-out cubic curve stands at 0.5. The bounds of 0.1 and 0.6
  // allow for being a few frames off.
  Seconds(0.25);
  EXPECT_GT(ready->Alpha(), 0.1f);
  EXPECT_LT(ready->Alpha(), 0.6f);
  Seconds(0.25);
  EXPECT_FALSE(ui_->listCountDown[2]->ActiveSelf()) << "hidden when its fade ends";
}

TEST_F(CountdownTest, TimeScaleZeroFreezesItAndASecondStartRestartsIt) {
  ui_->StartGameCount();
  // 1.25 s is the middle of the third beat, which shows Ready.
  Seconds(1.25);
  EXPECT_EQ(Showing(), "R");
  engine::Time::SetTimeScale(0);
  // Four beats' worth of frames at time scale 0 must leave the same image showing.
  Seconds(2);
  EXPECT_EQ(Showing(), "R");
  engine::Time::SetTimeScale(1);
  ui_->StartGameCount();
  // The restart also has to hide the Ready image of the interrupted run. A first countdown still
  // running alongside would add its own letters here or in the checks below.
  Seconds(0.25);
  EXPECT_EQ(Showing(), "-") << "started again from the silent first beat";
  Step(2 * kBeatFrames);
  EXPECT_EQ(Showing(), "R");
  Step(kBeatFrames);
  EXPECT_EQ(Showing(), "S");
}

// The voices are heard exactly a beat apart, "Go" the countdown's two seconds after a sound started with
// it can first be heard, whatever the output's latency and block and the frame rate; at 60 bpm the first
// voice would come before the countdown began and is left out. Read from the device's captured sound.
TEST_F(CountdownTest, ItsVoicesAreHeardABeatApartAndGoTwoSecondsOn) {
  // Each voice is replaced by a clip with a pulse at its very start, so a detected pulse marks the
  // moment that the voice becomes audible.
  for (const char* name : {"intro1", "intro2", "intro3", "intro4"})
    RegisterResource(std::string("Audio/") + name, testing::PulseClip(name, {0}, 0.1f));
  std::vector<std::pair<int, testing::ReportedOutput>> cases;
  for (const testing::ReportedOutput& row : testing::kReportedOutputs) cases.emplace_back(100, row);
  // At 100 bpm the beat is 0.6 s and the voices fall at 0.2, 0.8, 1.4 and 2.0 s. At 60 bpm they
  // would fall at -1, 0, 1 and 2 s, so the first is dropped.
  cases.emplace_back(60, testing::kReportedOutputs[1]);
  cases.emplace_back(60, testing::kReportedOutputs[3]);
  for (const auto& [bpm, row] : cases) {
    SCOPED_TRACE(std::to_string(bpm) + " bpm, " + testing::Describe(row));
    music_->bpm = bpm;
    const double beat = GameUI::kBeatMinute / bpm;
    testing::PulseListener listener(testing::UseReportedOutput(row));
    const double frame = 1.0 / row.hz;
    // One second of frames at the row's frame rate.
    for (int i = 0; i < row.hz; ++i) Step(1, frame);  // the audio clock settles
    const double began = engine::Time::State().unscaledTime;
    ui_->StartGameCount();
    // Four seconds cover the two of the countdown plus the output's delay. Scanning after each
    // frame collects the pulses as they come.
    for (int i = 0; i < 4 * row.hz; ++i) {
      Step(1, frame);
      listener.Scan();
    }
    const std::vector<double>& heard = listener.Heard();
    // Four voices need three beats within the two seconds, and 180 / bpm is at most 2 from 90 bpm
    // upwards; below that, three remain. This stops the test on a wrong count, because the lines
    // below read the first and last entries.
    ASSERT_EQ(heard.size(), bpm < 90 ? 3u : 4u);
    for (size_t k = 1; k < heard.size(); ++k)
      EXPECT_NEAR((heard[k] - heard[0] - static_cast<double>(k) * beat) * 1000, 0, 1) << "voice " << k;
    // Latency plus two blocks, where a block of samples divided by 48 is its length in
    // milliseconds at 48 kHz, then two frames and 1 ms of tolerance. For example, 20 ms latency,
    // blocks of 1024 and 60 frames a second allow about 97 ms.
    const double bound = (row.latencyMs + 2 * row.block / 48.0) / 1000 + 2 * frame + 0.001;
    const double go = heard.back() - began - GameUI::kCountdownSeconds;
    EXPECT_GE(go, -0.001) << "Go not before the countdown's length";
    EXPECT_LE(go, bound) << "Go the countdown's length after a sound started then can be heard";
  }
}

TEST_F(CountdownTest, AStageSetWithAFirstImagePlaysFiveBeatsAtTheOriginFittedToTheMap) {
  map_->GetTransform()->SetLocalScale({2, 2, 2});
  GameObject* stageSet = GameObject::Create("Intro");
  stageSet->GetTransform()->SetParent(map_->GetTransform(), false);
  stageSet->GetTransform()->SetLocalScale({3, 3, 3});
  auto* set = stageSet->AddComponent<IntroData>();
  const auto image = [&](const char* name) {
    return SpriteChild(name, stageSet->GetTransform())->GetGameObject();
  };
  // Having this image is what changes the second beat from empty to F.
  set->firstSprite = image("First");
  set->readySprite = image("Ready");
  set->setSprite = image("Set");
  set->goSprite = image("Go");
  // Placed away from the origin on purpose, so that the check for x = 0 proves the countdown moved
  // the set.
  stageSet->GetTransform()->SetPosition({5, 5, 0});
  map_->introAsset = set;
  ui_->StartGameCount();
  Seconds(0.25);
  std::string beats;
  for (int beat = 0; beat < 5; ++beat) {
    std::string shown;
    for (GameObject* object :
         {set->firstSprite.Get(), set->readySprite.Get(), set->setSprite.Get(), set->goSprite.Get()})
      if (object->ActiveSelf()) shown += object->Name()[0];
    beats += shown.empty() ? "-" : shown;
    Step(kBeatFrames);
  }
  // Same timing as the built-in set, except that the first voice now has its image. The loop's
  // last step goes beyond Go, which is why the set is hidden below.
  EXPECT_EQ(beats, "-FRSG");
  EXPECT_FLOAT_EQ(stageSet->GetTransform()->Position().x, 0);
  // The scale is divided by the map's: 3 / 2 = 1.5. Under a map scaled by 2 the set then appears
  // at its own size of 3.
  EXPECT_FLOAT_EQ(stageSet->GetTransform()->LocalScale().x, 1.5f);
  EXPECT_FALSE(stageSet->ActiveSelf());
}

TEST_F(CountdownTest, AStageSetOutsideTheSceneIsCopiedUnderTheMapOncePerPlay) {
  // Left without a parent, unlike in the test before, so the countdown must make its own copy
  // under the map.
  GameObject* stageSet = GameObject::Create("Intro");
  stageSet->GetTransform()->SetLocalScale({2, 2, 2});
  auto* set = stageSet->AddComponent<IntroData>();
  // The other images stay unset; the countdown has to run with just this one.
  set->readySprite = SpriteChild("Ready", stageSet->GetTransform())->GetGameObject();
  stageSet->SetActive(false);
  map_->introAsset = set;
  // Each round starts again in the middle of the last, as repeated resumes would, and ends in the
  // third beat, where Ready shows.
  for (int start = 0; start < 3; ++start) {
    ui_->StartGameCount();
    Seconds(1.25);
  }
  // The song's load may have put its per-turn combo text under the stage too.
  std::vector<IntroData*> copies;
  for (engine::Transform* child : map_->GetTransform()->Children())
    if (IntroData* data = child->GetGameObject()->GetComponent<IntroData>()) copies.push_back(data);
  ASSERT_EQ(copies.size(), 1u) << "resumes reuse the copy";
  IntroData* copy = copies.front();
  EXPECT_EQ(ui_->introData.Get(), copy);
  EXPECT_TRUE(copy->readySprite->ActiveSelf());
  EXPECT_FALSE(stageSet->ActiveSelf()) << "the stage's own set stays as it was";
  // This map keeps its scale of 1, so the division leaves the copy at 2.
  EXPECT_FLOAT_EQ(copy->GetTransform()->LocalScale().x, 2);
}

}  // namespace
}  // namespace tapline
