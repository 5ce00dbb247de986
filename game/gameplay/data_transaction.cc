/*
 * Works out the clear rate from the judgement counts, tells an unwritten record from a written
 * one, and builds a sample play. The sample is made in steps that share one match recorder: the
 * first creates it, the second adjusts it, and the finished-song activity is then made from it, so
 * their order matters.
 */
#include "game/gameplay/data_transaction.h"

#include "game/catalogue/level_controller.h"
#include "game/storage/game_clock.h"

namespace tapline {

// Bad and missed notes count only in the total: 435 hits of 677 notes give 64.25, cut to 64. The
// early return avoids dividing by zero.
int DataTransaction::ClearPercent() const {
  const int hit = perfectCount + goodCount + coolCount;
  const int total = hit + badCount + missCount;
  if (total < 1) return 0;
  return static_cast<int>(static_cast<float>(hit * 100) / static_cast<float>(total));
}

// These values mirror the initializers in the class, so a changed default must be changed here
// too. Fields outside this list, such as songScore, do not affect the answer.
bool DataTransaction::IsDefault() const {
  return gameAccuracy == 0.0f && topPercent == 0 && perfectCount == 0 && goodCount == 0 && coolCount == 0 &&
         badCount == 0 && missCount == 0 && ratingFC.empty() && gameResult == GameResultType::LOSE &&
         coinBonus == 0 && xCoinTimes == 1;
}

void DataTransaction::InitDataForTestCase() {
  FillSamplePlay();
  FillSampleResult();
  onFinishedSongActivity = std::make_shared<FinishedSongActivity>(matchRecorder);
}

void DataTransaction::FillSamplePlay() {
  gameAccuracy = 100.0f;
  topPercent = 1;
  perfectCount = 100;
  goodCount = 212;
  coolCount = 123;
  badCount = 121;
  missCount = 121;
  ratingFC = "FC";
  gameResult = GameResultType::WIN;
  coinBonus = 100;
  xCoinTimes = 1;
  auto sample = std::make_shared<MatchRecorder>();
  sample->perfectCount = perfectCount;
  sample->goodCount = goodCount;
  sample->coolCount = coolCount;
  sample->missCount = missCount;
  sample->accuracy = gameAccuracy;
  sample->score = 123;
  sample->difficulty = DifficultMode::normal;
  sample->date = GameClock::Now();
  sample->week = 1;
  sample->weekId = "1";
  sample->songId = "1";
  sample->isClearWeek = true;
  sample->isTryWeek = false;
  sample->SetGameMode(GameMode::FreePlay);
  sample->isWin = true;
  matchRecorder = sample;
  ratingLevel = RatingLevel::Perfect;
  if (LevelController* level = LevelController::ins.Get()) level->currentScore = sample->score;
}

void DataTransaction::FillSampleResult() {
  // Needs the recorder made by FillSamplePlay; called first on a fresh record it would dereference
  // null.
  matchRecorder->accuracy = 60.0f;
  ratingLevel = RatingLevel::Good;
}

}  // namespace tapline
