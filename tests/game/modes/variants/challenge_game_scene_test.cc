// The challenge game scene with the shipped road map: its live text, the running play reported to the
// challenge handlers, a break ending the play at once on the broken-challenge panel, and the first ending
// of a play holding against a later verdict.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/time.h"
#include "engine/data/data_assets.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/achievements/game_activities.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_activity_center.h"
#include "game/gameplay/data_transaction.h"
#include "game/modes/variants/challenge_game_controller.h"
#include "game/progression/challenges/challenge_game_live_update.h"
#include "game/progression/challenges/challenge_road_map.h"
#include "game/results/challenge_broken_game_result.h"
#include "tests/game/modes/variants/challenge_step_fixture.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

class ChallengeGameScene : public ChallengeStepTest {
 protected:
  ChallengeAchievement* Play(size_t index) { return StartStep(index); }
  ChallengeGameController* Controller() { return engine::FindObjectOfType<ChallengeGameController>(); }
  bool Playing() {
    ChallengeGameController* game = Controller();
    return game && game->isPlaying();
  }
  std::string LiveText() {
    auto* live = engine::FindObjectOfType<ChallengeGameLiveUpdate>();
    return live ? live->txtChallengeGameInformation->Text() : "(none)";
  }
};

TEST_F(ChallengeGameScene, AMissOnANoMissStepEndsThePlayAtOnceOnTheBrokenPanel) {
  ChallengeAchievement* step = Play(1);
  Step(2);
  const std::string goal = step->GetProgressText(MatchRecorder());
  EXPECT_NE(goal, "");
  EXPECT_EQ(LiveText(), goal) << "the goal at its starting value";
  ASSERT_TRUE(StepUntil([&] { return Playing(); }, 20));
  // No key is pressed: the first player note passes the line and is missed.
  ASSERT_TRUE(StepUntil([&] { return Controller() && Controller()->missCount > 0; }, 60));
  const int64_t missedAt = engine::Time::FrameCount();
  ASSERT_GT(StepUntilScene(SceneController::SCENE_CHALLENGE_GAME_RESULT, 120), 0);
  EXPECT_LT(engine::Time::FrameCount() - missedAt, 110) << "the play stops at once, not at the song's end";
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::CHALLENGE_BROKEN);
  Step(3);
  auto* broken = engine::FindObjectOfType<ChallengeBrokenGameResult>();
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(broken->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeStorage_GetOver_opening_act_" + step->id, 0), 0);
}

TEST_F(ChallengeGameScene, TheFirstEndingOfAPlayHoldsAgainstALaterVerdict) {
  Play(0);
  ASSERT_TRUE(StepUntil([&] { return Playing(); }, 20));
  ChallengeGameController* game = Controller();
  const std::shared_ptr<MatchRecorder> record = game->CurrentMatchRecorder();
  record->score = 999999;
  // A won song and a break reach the controller in the same pass: the first is the outcome.
  GameActivityCenter::Instance()->PushActivity(std::make_shared<FinishedSongActivity>(record));
  GameActivityCenter::Instance()->PushActivity(
      std::make_shared<ChallengeActivity>(BaseChallenge::PlayingChallenge.Get(), record));
  Step();
  EXPECT_TRUE(game->Ended());
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  EXPECT_EQ(DataTransaction::Instance()->onBrokeChallengeContext, nullptr);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_CHALLENGE_GAME_RESULT, 120), 0);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN) << "not rewritten as broken";
}

// The finished song's record tells the outcome: a record whose win flag was cleared ends as a loss, paid
// nothing, on the challenge result.
TEST_F(ChallengeGameScene, AFinishedSongWhoseRecordIsNoWinEndsAsALoss) {
  Play(0);
  ASSERT_TRUE(StepUntil([&] { return Playing(); }, 20));
  ChallengeGameController* game = Controller();
  const std::shared_ptr<MatchRecorder> record = game->CurrentMatchRecorder();
  record->score = 999999;
  record->isWin = false;
  GameActivityCenter::Instance()->PushActivity(std::make_shared<FinishedSongActivity>(record));
  Step();
  EXPECT_TRUE(game->Ended());
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::LOSE);
  EXPECT_EQ(DataTransaction::Instance()->coinBonus, 0);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_CHALLENGE_GAME_RESULT, 120), 0);
}

// A 9:16 play with its live goal lines, then the failed popup once a miss breaks the step.
TEST_F(ChallengeGameScene, CapturesOfAPlayWithItsGoalLinesAndOfTheFailedPopup) {
  engine::Screen::SetResolution(360, 640);
  ChallengeAchievement* step = Play(1);
  ASSERT_TRUE(StepUntil([&] { return Playing(); }, 20));
  Step(60);
  EXPECT_EQ(LiveText(), step->GetProgressText(MatchRecorder()));
  auto* live = engine::FindObjectOfType<ChallengeGameLiveUpdate>();
  ASSERT_NE(live, nullptr);
  engine::RectTransform* lines = live->txtChallengeGameInformation->GetRectTransform();
  const engine::Image play = engine::testing::CaptureFrame(*world_, "challenge_play", "play_9x16");
  // Clear of the time bar's text above it.
  auto* timeText = engine::GameObject::Find("TimeLeft");
  if (timeText && timeText->ActiveInHierarchy()) {
    const engine::Rect time = engine::testing::ScreenRect(*engine::RectTransform::Of(*timeText));
    const engine::Rect goals = engine::testing::ScreenRect(*lines);
    EXPECT_LT(goals.y + goals.height, time.y) << "the goal lines stand below the time";
  }
  EXPECT_GT(engine::testing::PixelsIn(play, *lines,
                                      [](const uint8_t* rgba) { return rgba[1] > 200 && rgba[2] < 120; }),
            20)
      << "the goal lines show";
  ASSERT_GT(StepUntilScene(SceneController::SCENE_CHALLENGE_GAME_RESULT, 60 * 20), 0);
  Step(60);
  auto* broken = engine::FindObjectOfType<ChallengeBrokenGameResult>();
  ASSERT_NE(broken, nullptr);
  ASSERT_TRUE(broken->GetGameObject()->ActiveInHierarchy());
  engine::testing::CaptureFrame(*world_, "challenge_play", "broken_9x16");
}

}  // namespace
}  // namespace tapline::testing
