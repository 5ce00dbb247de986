// A challenge as the player meets it, from Home by taps: the road map, a step's Play, the song in the
// challenge scene played from the keyboard with the step's live text, then either a met step marked
// passed on the challenge result and shown on the map, or a "no miss" step broken by a miss, stopped at
// once on the broken-challenge panel. The same roads on a real preference file, killed after each of
// their commits, leave a step passed and paid together or neither.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/data_folder.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "game/achievements/filters/conditions/song_filter.h"
#include "game/achievements/play_to_judge.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/menus/challenges/challenge_achievement_detail.h"
#include "game/menus/challenges/challenge_achievement_item_controller.h"
#include "game/menus/challenges/challenge_controller.h"
#include "game/menus/challenges/challenge_item_controller.h"
#include "game/modes/variants/challenge_game_controller.h"
#include "game/modes/variants/dtu_challenge_game_controller.h"
#include "game/modes/variants/shooting_challenge_game_controller.h"
#include "game/progression/challenges/challenge_game_live_update.h"
#include "game/results/challenge_broken_game_result.h"
#include "game/results/challenge_game_result.h"
#include "game/results/game_result_scene_controller.h"
#include "game/rewards/reward_received_popup.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/modes/shooting/sight_player.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/killed_child.h"
#include "tests/support/scripted_input.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

constexpr double kPlayFrame = 1.0 / 60.0;

// In the world the player gets: the game's window, the bottom banner's strip up, a fresh data folder.
class ChallengeEndToEnd : public MenuTapTest {
 protected:
  ~ChallengeEndToEnd() override {
    BaseChallenge::PlayingChallenge.Reset();
    BaseChallenge::PlayingChallengeAchievement.Reset();
  }

  static ChallengeController* Map() { return engine::FindObjectOfType<ChallengeController>(); }
  static ChallengeItemController* Cell(const std::string& id) {
    for (ChallengeItemController* cell :
         Map()->rootContainer->GetGameObject()->GetComponentsInChildren<ChallengeItemController>())
      if (cell->Id() == id) return cell;
    return nullptr;
  }
  static ChallengeAchievementItemController* Row(const std::string& challengeId, const std::string& stepId) {
    ChallengeItemController* cell = Cell(challengeId);
    if (!cell) return nullptr;
    for (ChallengeAchievementItemController* row :
         cell->GetGameObject()->GetComponentsInChildren<ChallengeAchievementItemController>())
      if (row->Step() && row->Step()->id == stepId) return row;
    return nullptr;
  }
  // With `byScript_`, every click and lane key comes through an input script, as a recorded run replays it.
  ::testing::AssertionResult Press(engine::GameObject* widget) {
    if (!byScript_) return engine::testing::Tap(*world_, widget);
    return engine::testing::ScriptedInput([this] { Step(); }, kPlayFrame).Click(widget);
  }
  ::testing::AssertionResult Press(const std::string& name) { return Press(engine::GameObject::Find(name)); }
  // Home, the mode select, its Challenge tile: the road map.
  void OpenTheMap() {
    PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "week1", 1);  // which opens the challenges
    if (byScript_) {
      Open(SceneController::SCENE_HOME);
      auto* home = engine::FindObjectOfType<HomeController>();
      for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
      ASSERT_TRUE(Press("BtnStart"));
      ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)), 0);
    } else {
      ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
    }
    ASSERT_TRUE(Press("BtnChallenge"));
    Step(3);
    ASSERT_NE(Map(), nullptr);
  }
  // A step's row, then (given) a mode tab and Play on its panel, into that mode's challenge scene; the step
  // played.
  ChallengeAchievement* PlayStepOf(const std::string& challengeId, const std::string& stepId,
                                   const std::string& tab = "",
                                   std::string_view scene = SceneController::SCENE_GAME_CHALLENGE) {
    ChallengeAchievementItemController* row = Row(challengeId, stepId);
    EXPECT_NE(row, nullptr) << stepId;
    if (!row) return nullptr;
    // The row goes with the menu scene; the step is the content's.
    ChallengeAchievement* step = row->Step();
    EXPECT_TRUE(Press(row->GetGameObject()));
    ChallengeAchievementDetail* panel = Map()->challengeAchievementDetail.Get();
    EXPECT_TRUE(panel->GetGameObject()->ActiveInHierarchy());
    if (!tab.empty()) {
      EXPECT_TRUE(Press(panel->GetTransform()->Find("Box/ModeTabs/" + tab)->GetGameObject()));
    }
    EXPECT_TRUE(Press(panel->GetTransform()->Find("Box/BtnPlay")->GetGameObject()));
    EXPECT_GT(StepUntilScene(std::string(scene), 240), 0);
    return step;
  }
  std::string LiveText() {
    auto* live = engine::FindObjectOfType<ChallengeGameLiveUpdate>();
    return live ? live->txtChallengeGameInformation->Text() : "(no live text)";
  }
  // Plays the running song from the keyboard, meeting every note, while `more` holds and the song plays;
  // undrawn, as nothing here looks at its pixels.
  void PlayFromTheKeyboard(const std::function<bool()>& more) {
    GameController* game = GameController::THIS.Get();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(StepUntil([game] { return game->isPlaying(); }, 20));
    KeyboardPlayer player(
        *game, [this] { Step(1, kPlayFrame); }, kPlayFrame);
    player.ByScript(byScript_);
    const engine::Ref<GameController> running(game);
    engine::Renderer& renderer = world_->Service<engine::Renderer>();
    renderer.SetEnabled(false);
    for (int frame = 0; frame < 60 * 240 && running && running->isPlaying() && more(); ++frame)
      player.Play(1);
    renderer.SetEnabled(true);
    player.Forget();
  }
  bool StepUntilResult(int frames) {
    return StepUntilScene(SceneController::SCENE_CHALLENGE_GAME_RESULT, frames) > 0;
  }
  int DesignEvents(const std::string& name) const {
    int sent = 0;
    for (const auto& event : analytics_->Events())
      if (event.value("type", "") == "design" && event.value("name", "") == name) ++sent;
    return sent;
  }
  static int Stored(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0); }
  void BreakThenReplayCleanly();

  bool byScript_ = false;
};

TEST_F(ChallengeEndToEnd, AMetStepIsPassedShownAsVictoryAndMarkedOnTheMap) {
  ASSERT_NO_FATAL_FAILURE(OpenTheMap());
  EXPECT_TRUE(Cell("tide_trail")->lockObject->ActiveSelf()) << "nothing passed yet";
  ChallengeAchievement* step = PlayStepOf("opening_act", "breeze_score");
  ASSERT_NE(step, nullptr);
  Step(2);
  EXPECT_EQ(LiveText(), step->GetProgressText(MatchRecorder())) << "the goal at its starting values";
  EXPECT_NE(LiveText(), "");

  ASSERT_NO_FATAL_FAILURE(PlayFromTheKeyboard([] { return true; }));
  ASSERT_TRUE(StepUntilResult(600));
  StepUntilOverlayGone();
  Step(3);
  auto* result = engine::FindObjectOfType<ChallengeGameResult>();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(DataTransaction::Instance()->IsWin()) << result->txtResult->Text();
  EXPECT_NE(result->txtGameResult->Text().find("VICTORY"), std::string::npos)
      << result->txtGameResult->Text();
  EXPECT_TRUE(result->txtResult->Text().starts_with("- ")) << result->txtResult->Text();
  EXPECT_EQ(Stored("ChallengeStorage_GetOver_opening_act_breeze_score"), 1);
  EXPECT_EQ(Stored("ChallengeStorage_GetOverByAds_opening_act_breeze_score"), 0);
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnChallengeCollected:opening_act:breeze_score"), 1);
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnStartedChallenge:opening_act:breeze_score"), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayToJudge::kPrefKey))
      << "the won play's achievements are judged once, here, not again at the next start";

  ASSERT_TRUE(engine::testing::Tap(*world_, *result->GetGameObject(), "BtnNext"));
  Step(2);
  ASSERT_NE(Map(), nullptr);
  ChallengeAchievementItemController* row = Row("opening_act", "breeze_score");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->collectedIcon->ActiveSelf());
  EXPECT_FALSE(row->byPassIcon->ActiveSelf());
  EXPECT_FLOAT_EQ(row->icon->GetColor().a, 1);
  EXPECT_FALSE(Cell("tide_trail")->lockObject->ActiveSelf()) << "the fork is open";
  EXPECT_FALSE(Cell("ember_gate")->lockObject->ActiveSelf());
  EXPECT_TRUE(Cell("glow_finale")->lockObject->ActiveSelf());
  Step(70);
  EXPECT_NEAR(Map()->scrollContainer->VerticalNormalizedPosition(), BaseChallenge::VerticalMapScrollValue,
              0.01f)
      << "back where the step was tapped";
}

TEST_F(ChallengeEndToEnd, AMissOnANoMissStepStopsThePlayAtOnceOnTheBrokenPanel) {
  ASSERT_NO_FATAL_FAILURE(OpenTheMap());
  ASSERT_NE(PlayStepOf("opening_act", "drift_no_miss"), nullptr);
  // The first notes are met; then the player lets one pass.
  auto* game = engine::FindObjectOfType<ChallengeGameController>();
  ASSERT_NE(game, nullptr);
  ASSERT_NO_FATAL_FAILURE(PlayFromTheKeyboard([game] { return game->perfectCount + game->goodCount < 3; }));
  EXPECT_EQ(game->missCount, 0);
  const int64_t letGo = engine::Time::FrameCount();
  ASSERT_TRUE(StepUntilResult(60 * 20)) << "the miss breaks the step";
  EXPECT_LT(engine::Time::FrameCount() - letGo, 60 * 10) << "at once, long before the song's end";
  StepUntilOverlayGone();
  Step(3);
  auto* broken = engine::FindObjectOfType<ChallengeBrokenGameResult>();
  ASSERT_NE(broken, nullptr) << "the broken-challenge panel is up";
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::CHALLENGE_BROKEN);
  EXPECT_EQ(Stored("ChallengeStorage_GetOver_opening_act_drift_no_miss"), 0);
  EXPECT_GE(DesignEvents("IChallengeEvent:OnBrokeChallenge:opening_act:drift_no_miss:playing"), 1);
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnChallengeCollected:opening_act:drift_no_miss"), 0);
}

// The road map's steps in the other modes they offer: the no-miss step on its note-up tab, played with rising
// notes from the keyboard, and the score step on its shooting tab, played with the sight; each won and
// passed.
TEST_F(ChallengeEndToEnd, AStepOnItsNoteUpTabIsPlayedWithRisingNotesToAPassedResult) {
  ASSERT_NO_FATAL_FAILURE(OpenTheMap());
  ASSERT_NE(
      PlayStepOf("opening_act", "drift_no_miss", "TabNoteUp", SceneController::SCENE_GAME_CHALLENGE_NOTE_UP),
      nullptr);
  auto* game = engine::FindObjectOfType<DTUChallengeGameController>();
  ASSERT_NE(game, nullptr) << "the note-up challenge controller plays";
  EXPECT_TRUE(game->isNoteDownToUp);
  ASSERT_NO_FATAL_FAILURE(PlayFromTheKeyboard([] { return true; }));
  ASSERT_TRUE(StepUntilResult(600));
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  EXPECT_EQ(Stored("ChallengeStorage_GetOver_opening_act_drift_no_miss"), 1);
}

TEST_F(ChallengeEndToEnd, AStepOnItsShootingTabIsPlayedWithTheSightToAPassedResult) {
  ASSERT_NO_FATAL_FAILURE(OpenTheMap());
  ASSERT_NE(PlayStepOf("opening_act", "breeze_score", "TabShooting",
                       SceneController::SCENE_GAME_CHALLENGE_SHOOTING_GAME),
            nullptr);
  auto* game = engine::FindObjectOfType<ShootingChallengeGameController>();
  ASSERT_NE(game, nullptr) << "the shooting challenge controller plays";
  ASSERT_TRUE(StepUntil([game] { return game->isPlaying(); }, 30));
  SightPlayer player(
      *game, [this] { Step(1, kPlayFrame); }, kPlayFrame);
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  renderer.SetEnabled(false);
  player.Play(60 * 240);
  player.Lift();
  renderer.SetEnabled(true);
  EXPECT_EQ(game->missCount, 0);
  ASSERT_TRUE(StepUntilResult(600));
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  EXPECT_EQ(Stored("ChallengeStorage_GetOver_opening_act_breeze_score"), 1);
}

// The broken panel's way on: its progress lines and, with nothing of the challenge passed and challenges
// after it, the unlock button; Replay plays the step again, and a clean play wins it and stores its coins.
void ChallengeEndToEnd::BreakThenReplayCleanly() {
  ASSERT_NO_FATAL_FAILURE(OpenTheMap());
  ASSERT_NE(PlayStepOf("opening_act", "drift_no_miss"), nullptr);
  auto* game = engine::FindObjectOfType<ChallengeGameController>();
  ASSERT_NE(game, nullptr);
  ASSERT_NO_FATAL_FAILURE(PlayFromTheKeyboard([game] { return game->perfectCount + game->goodCount < 3; }));
  ASSERT_TRUE(StepUntilResult(60 * 20)) << "the miss breaks the step";
  StepUntilOverlayGone();
  Step(3);
  auto* broken = engine::FindObjectOfType<ChallengeBrokenGameResult>();
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(broken->txtResult->Text().starts_with("- ")) << broken->txtResult->Text();
  EXPECT_TRUE(broken->btnUnlockWithAds->ActiveInHierarchy()) << "nothing passed, challenges after it";
  EXPECT_TRUE(engine::testing::Reachable(broken->btnUnlockWithAds.Get())) << "a player can press it";
  engine::GameObject* replay = nullptr;
  for (engine::Button* button : broken->GetGameObject()->GetComponentsInChildren<engine::Button>())
    if (button->GetGameObject()->Name() == "BtnReplay") replay = button->GetGameObject();
  ASSERT_NE(replay, nullptr);
  const int coins = PlayerDataStore::GetCoins();
  ASSERT_TRUE(Press(replay));
  // After a break the replay offers one of the boosts first; the player goes on without it.
  GameResultSceneController* scene = GameResultSceneController::ins.Get();
  ASSERT_NE(scene, nullptr);
  engine::GameObject* offer = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        for (const engine::Ref<engine::GameObject>* popup :
             {&scene->itemBoostUseAutoPopup, &scene->itemGhostTappingBoostUseAutoPopup,
              &scene->itemDerodEdedBoostUseAutoPopup})
          if (*popup && (*popup)->ActiveInHierarchy()) offer = popup->Get();
        return offer != nullptr;
      },
      3));
  engine::GameObject* skip = nullptr;
  for (engine::Button* button : offer->GetComponentsInChildren<engine::Button>())
    if (button->GetGameObject()->Name() == "BtnSkip") skip = button->GetGameObject();
  ASSERT_NE(skip, nullptr);
  // The offer comes in over the overlay; the player taps once it stands.
  StepUntilOverlayGone();
  Step(30);
  ASSERT_TRUE(Press(skip));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_CHALLENGE, 240), 0) << "the step again";

  ASSERT_NO_FATAL_FAILURE(PlayFromTheKeyboard([] { return true; }));
  ASSERT_TRUE(StepUntilResult(600));
  StepUntilOverlayGone();
  Step(3);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  EXPECT_TRUE(DataTransaction::Instance()->IsWin());
  EXPECT_EQ(Stored("ChallengeStorage_GetOver_opening_act_drift_no_miss"), 1);
  EXPECT_GT(DataTransaction::Instance()->coinBonus, 0);
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + DataTransaction::Instance()->coinBonus)
      << "the coins are stored";
}

TEST_F(ChallengeEndToEnd, ABrokenStepReplayedCleanlyIsWonAndPaysItsCoins) {
  BreakThenReplayCleanly();
}

TEST_F(ChallengeEndToEnd, AnInputScriptFromHomeBreaksAStepThenWinsItsReplayAndStoresTheCoins) {
  byScript_ = true;
  BreakThenReplayCleanly();
}

// A step whose song is not in the song list: its Play logs the error and starts nothing, and neither the
// challenge mode's last song nor the level choice's mode is changed.
TEST_F(ChallengeEndToEnd, AStepNamingAMissingSongStartsNothingAndStoresNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenTheMap());
  ChallengeAchievementItemController* row = Row("opening_act", "breeze_score");
  ASSERT_NE(row, nullptr);
  SongFilter* filter = row->Step()->songFilter.Get();
  ASSERT_NE(filter, nullptr);
  // The road map is the content's: the step gets its own song back at the end.
  const bool keptSpecific = filter->targetSpecificSong;
  const std::string keptId = filter->songId;
  filter->targetSpecificSong = true;
  filter->songId = "no_such_song";
  const std::string lastLevel = PlayerDataStore::GetLastLevel(GameMode::Challenge);
  const GameMode mode = LevelController::ins->gameMode;
  engine::LogCapture log;
  ASSERT_TRUE(engine::testing::Tap(*world_, row->GetGameObject()));
  ChallengeAchievementDetail* panel = Map()->challengeAchievementDetail.Get();
  ASSERT_TRUE(engine::testing::Tap(*world_, *panel->GetGameObject(), "Box/BtnPlay"));
  EXPECT_EQ(StepUntilScene(SceneController::SCENE_GAME_CHALLENGE, 120), -1) << "nothing starts";
  EXPECT_TRUE(log.Contains("names no song to play; nothing starts", engine::LogLevel::kError));
  EXPECT_EQ(PlayerDataStore::GetLastLevel(GameMode::Challenge), lastLevel);
  EXPECT_EQ(LevelController::ins->gameMode, mode);
  filter->targetSpecificSong = keptSpecific;
  filter->songId = keptId;
}

// The game in a child, on the child's preference file and data folder; a road that does not lead on ends
// the child with code 3.
class ChallengeChildGame : public ChallengeEndToEnd {
 public:
  explicit ChallengeChildGame(const engine::testing::ChildContext& context) {
    engine::DataFolder::SetRoot(context.folder);
    engine::testing::InstallChildStore(context);
  }
  void TestBody() override {}

  // From Home to the road map, then Play on the step of the first challenge, into its scene.
  void PlayStep(const std::string& stepId) {
    OpenTheMap();
    if (!Map() || !PlayStepOf("opening_act", stepId)) ::_exit(3);
  }
  // Every note met, on to the shown result.
  void WinToTheResult() {
    PlayFromTheKeyboard([] { return true; });
    ToTheResult();
  }
  // The first notes met, then one let pass.
  void BreakByAMiss() {
    auto* game = engine::FindObjectOfType<ChallengeGameController>();
    if (!game) ::_exit(3);
    PlayFromTheKeyboard([game] { return game->perfectCount + game->goodCount < 3; });
    ToTheResult();
  }
  // A start: Home, with what the run before left to hand over on the reward popups the player closes,
  // then the road map; what it shows of the challenge the first one opens is stored for the test.
  void StartAndNoteTheFork() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    for (int closed = 0; closed < 10; ++closed) {
      const auto* popup = engine::FindObjectOfType<RewardReceivedPopup>();
      if (!popup || !popup->GetGameObject()->ActiveInHierarchy()) break;
      if (!engine::testing::Tap(*world_, "RewardSystem/RewardReceivedPopup/Shade/Box/BtnClose")) ::_exit(3);
      Step(3);
    }
    OpenTheMap();
    ChallengeItemController* fork = Map() ? Cell("tide_trail") : nullptr;
    if (!fork) ::_exit(3);
    engine::PlayerPrefs::SetInt(kForkShownOpen, fork->lockObject->ActiveSelf() ? 0 : 1);
    Step();
  }

  static constexpr const char* kForkShownOpen = "test-map-tide_trail-open";

 private:
  void ToTheResult() {
    if (!StepUntilResult(60 * 20)) ::_exit(3);
    StepUntilOverlayGone();
    Step(3);
  }
};

TAPLINE_CHILD_ENTRY(WinTheScoreStep) {
  ChallengeChildGame game(context);
  game.PlayStep("breeze_score");
  game.WinToTheResult();
}

TAPLINE_CHILD_ENTRY(BreakTheNoMissStep) {
  ChallengeChildGame game(context);
  game.PlayStep("drift_no_miss");
  game.BreakByAMiss();
}

TAPLINE_CHILD_ENTRY(StartAtTheChallengeMap) {
  ChallengeChildGame(context).StartAndNoteTheFork();
}

// A step played from the map to its result, killed after each of the run's commits and started again:
// the step is passed and its play paid together, once, or neither, and the map opens the next challenge
// exactly when the step is stored as passed.
struct SweptPlay {
  const char* name;
  const char* scenario;
  const char* step;
  bool passedBefore;  // by an earlier play
  bool won;           // the step is passed and the play paid once the run is whole
};

class ChallengeKillSweep : public ::testing::TestWithParam<SweptPlay> {};

TEST_P(ChallengeKillSweep, EachKillLeavesThePassAndItsCoinsTogetherOrNeither) {
  const SweptPlay& play = GetParam();
  const std::string passed = std::string("ChallengeStorage_GetOver_opening_act_") + play.step;
  engine::PreferenceEntries seed = {{"PlayerCoin", 65}};
  if (play.passedBefore) seed.emplace(passed, 1);
  const engine::testing::TempFolder folder;
  ASSERT_TRUE(engine::testing::SeedFolder(folder.Path(), seed));
  engine::testing::KillSweepResult result;
  EXPECT_TRUE(
      engine::testing::RunKillSweep({.scenario = play.scenario,
                                     .restart = "StartAtTheChallengeMap",
                                     .seed = folder.Path(),
                                     .keys = {"PlayerCoin", "ChallengeStorage_*", PlayToJudge::kPrefKey,
                                              ChallengeChildGame::kForkShownOpen}},
                                    &result));
  RecordProperty("commits", result.commits);
  const std::string yes = "i:1", no = "i:0";
  EXPECT_EQ(result.before[ChallengeChildGame::kForkShownOpen], play.passedBefore ? yes : no);
  EXPECT_EQ(result.after.count(passed) ? result.after[passed] : no, play.won ? yes : no);
  EXPECT_EQ(result.after[ChallengeChildGame::kForkShownOpen], play.won ? yes : no);
  if (play.won)
    EXPECT_NE(result.after["PlayerCoin"], "i:65");
  else
    EXPECT_EQ(result.after["PlayerCoin"], "i:65");
}

INSTANTIATE_TEST_SUITE_P(
    Plays, ChallengeKillSweep,
    ::testing::Values(SweptPlay{"AStepWonForTheFirstTime", "WinTheScoreStep", "breeze_score", false, true},
                      SweptPlay{"AStepBrokenByAMiss", "BreakTheNoMissStep", "drift_no_miss", false, false},
                      // Each won play that meets the step pays its coins, a replay too; the pass stays.
                      SweptPlay{"APassedStepWonAgain", "WinTheScoreStep", "breeze_score", true, true}),
    [](const ::testing::TestParamInfo<SweptPlay>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapline::testing
