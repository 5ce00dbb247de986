// What a challenge play pays: a won song meeting every goal of the step pays the song's own bonus for the
// difficulty (the challenge rate when the song has none), whatever the character's multiplier; a missed goal,
// a lost or broken play, bot play and practice pay nothing. And the note-up challenge scene: the rising
// layout under the challenge rules, a break written to the debug log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/data/data_assets.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/achievements/game_activities.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_mode.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/modes/variants/challenge_game_controller.h"
#include "game/modes/variants/dtu_challenge_game_controller.h"
#include "game/modes/variants/shooting_challenge_game_controller.h"
#include "game/progression/challenges/challenge_road_map.h"
#include "game/storage/player_data_store.h"
#include "tests/game/modes/variants/challenge_step_fixture.h"

namespace tapline::testing {
namespace {

class ChallengeRewards : public ChallengeStepTest {
 protected:
  // The start challenge's first step (a score above 1,000) in the scene of the base mode `base`.
  GameController* Play(GameMode base) {
    StartStep(0, base);
    Step(2);
    GameController* game = GameController::THIS.Get();
    if (!game || !StepUntil([&] { return game->isPlaying(); }, 20)) return nullptr;
    // The tap areas rise into place as play starts.
    Step(90);
    return game;
  }
  // The finished song as the challenge handler would have it, `score` reached.
  static void FinishedWith(GameController& game, int score) {
    const std::shared_ptr<MatchRecorder> record = game.CurrentMatchRecorder();
    game.FillFinishedGameStats();
    record->score = score;
    record->isWin = true;
    DataTransaction::Instance()->onFinishedSongActivity = std::make_shared<FinishedSongActivity>(record);
  }
};

TEST_F(ChallengeRewards, AMetStepPaysTheSongsBonusOrTheChallengeRateWithoutTheMultiplier) {
  GameController* game = Play(GameMode::FreePlay);
  ASSERT_NE(dynamic_cast<ChallengeGameController*>(game), nullptr);
  Song& song = *LevelController::ins->GetCurrentSong();
  struct Case {
    DifficultMode difficulty;
    int songBonus, expected;
  };
  const Case cases[] = {
      {DifficultMode::easy, -1, 5},
      {DifficultMode::normal, -1, 10},
      {DifficultMode::hard, -1, 15},
      {DifficultMode::hell, -1, 20},
      {DifficultMode::hell, 7, 7},
      {DifficultMode::normal, 0, 0},
      {static_cast<DifficultMode>(7), -1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("difficulty " + std::to_string(static_cast<int>(c.difficulty)) + " bonus " +
                 std::to_string(c.songBonus));
    LevelController::ins->gameDifficultMode = c.difficulty;
    song.numCoinBonusEasy = song.numCoinBonusNormal = song.numCoinBonusHard = song.numCoinBonusHell =
        c.songBonus;
    FinishedWith(*game, 5000);
    DataTransaction::Instance()->xCoinTimes = 2;
    EXPECT_EQ(game->ComputeCoinBonus(GameResultType::WIN), c.expected);
    EXPECT_EQ(DataTransaction::Instance()->xCoinTimes, 1);
    EXPECT_EQ(game->ComputeCoinBonus(GameResultType::LOSE), 0);
    EXPECT_EQ(game->ComputeCoinBonus(GameResultType::CHALLENGE_BROKEN), 0);
  }
  // A song played to its end below the step's score is a win that pays nothing.
  LevelController::ins->gameDifficultMode = DifficultMode::normal;
  FinishedWith(*game, 500);
  EXPECT_EQ(game->ComputeCoinBonus(GameResultType::WIN), 0);
}

TEST_F(ChallengeRewards, AMetStepInBotPlayPaysNothingAndAWonPlayStoresTheCoinsOnce) {
  GameController* game = Play(GameMode::FreePlay);
  ASSERT_NE(game, nullptr);
  const int coins = PlayerDataStore::GetCoins();
  LevelController::ins->isBotPlay = true;
  FinishedWith(*game, 5000);
  GameActivityCenter::Instance()->PushActivity(DataTransaction::Instance()->onFinishedSongActivity);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_CHALLENGE_GAME_RESULT, 120), 0);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  EXPECT_EQ(DataTransaction::Instance()->coinBonus, 0);
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins);
}

TEST_F(ChallengeRewards, ANoteUpStepPlaysRisingUnderTheChallengeRulesAndLogsItsBreak) {
  GameController* game = Play(GameMode::FreePlayNoteUp);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), SceneController::SCENE_GAME_CHALLENGE_NOTE_UP);
  auto* noteUp = dynamic_cast<DTUChallengeGameController*>(game);
  ASSERT_NE(noteUp, nullptr);
  EXPECT_TRUE(noteUp->isNoteDownToUp);
  EXPECT_GT(noteUp->GetPerfectAreaPosition(false).y, 3) << "judged at the line near the top";
  // With the debug flag on, the break is written once; the play has ended, so a second verdict is not.
  DebugMode::on = true;
  engine::LogCapture log;
  for (int verdict = 0; verdict < 2; ++verdict)
    noteUp->Handle(std::make_shared<ChallengeActivity>(BaseChallenge::PlayingChallenge.Get(),
                                                       noteUp->CurrentMatchRecorder()));
  DebugMode::on = false;
  EXPECT_EQ(BreakLines(log), 1);
  EXPECT_TRUE(noteUp->Ended());
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::CHALLENGE_BROKEN);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_CHALLENGE_GAME_RESULT, 120), 0);
}

TEST_F(ChallengeRewards, AShootingStepPaysTheChallengeRateAndLogsItsBreak) {
  GameController* game = Play(GameMode::FreePlayShottingGame);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), SceneController::SCENE_GAME_CHALLENGE_SHOOTING_GAME);
  auto* shooting = dynamic_cast<ShootingChallengeGameController*>(game);
  ASSERT_NE(shooting, nullptr);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::Challenge) << "not the shooting free play";
  LevelController::ins->gameDifficultMode = DifficultMode::hard;
  Song& song = *LevelController::ins->GetCurrentSong();
  song.numCoinBonusHard = -1;
  FinishedWith(*game, 5000);
  EXPECT_EQ(game->ComputeCoinBonus(GameResultType::WIN), GameConfig::NUM_COIN_BONUS_EACH_SONG_CHALLENGE_HARD);
  EXPECT_EQ(game->CurrentMatchRecorder()->GetGameMode(), GameMode::Challenge) << "as every report writes it";
  DebugMode::on = true;
  engine::LogCapture log;
  shooting->Handle(std::make_shared<ChallengeActivity>(BaseChallenge::PlayingChallenge.Get(),
                                                       shooting->CurrentMatchRecorder()));
  DebugMode::on = false;
  EXPECT_EQ(BreakLines(log), 1);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_CHALLENGE_GAME_RESULT, 120), 0);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::CHALLENGE_BROKEN);
}

}  // namespace
}  // namespace tapline::testing
