#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/achievements/filters/match_recorder.h"
#include "game/achievements/game_activities.h"
#include "game/catalogue/gacha/gacha_item_data.h"
#include "game/core/difficult_mode.h"
#include "game/core/singleton.h"
#include "game/gameplay/two_marlix_match.h"
#include "game/storage/loop_game_action_tracking_data.h"

namespace tapline {

enum class GameResultType { WIN = 0, LOSE = 1, CHALLENGE_BROKEN = 2 };
enum class RatingLevel {
  None = 0,
  Bad = 1,
  Good = 2,
  Great = 3,
  Excellent = 4,
  Perfect = 5,
  PerfectGold = 6
};

// The record of the last play, kept across the change to the result scene. Never stored and never cleared
// as a whole: each writer overwrites the fields it owns.
class DataTransaction : public Singleton<DataTransaction> {
 public:
  float gameAccuracy = 0;
  RatingLevel ratingLevel = RatingLevel::None;
  int topPercent = 0;
  int perfectCount = 0;
  int goodCount = 0;
  int coolCount = 0;
  int badCount = 0;
  int missCount = 0;
  std::string ratingFC;
  GameResultType gameResult = GameResultType::LOSE;
  std::shared_ptr<MatchRecorder> matchRecorder;
  // What the play paid: coins and the character's coin multiplier.
  int coinBonus = 0;
  int xCoinTimes = 1;
  // The score of the last lost play; 0 from each game scene's set-up.
  int songScore = 0;
  bool hasCustomSong = false;
  // What broke the challenge of a challenge play, and that play's finished-song activity.
  std::shared_ptr<ChallengeActivityPayload> onBrokeChallengeContext;
  std::shared_ptr<FinishedSongActivity> onFinishedSongActivity;
  // The last finished two-player match, for its result scene; the two-player game sets it.
  std::shared_ptr<ITwoMarlixGamePlay> twoMarlixGamePlay;
  // Food items eaten in the food mode.
  int totalDisk = 0;
  std::vector<GachaItemData> listGachaItemRewards;
  int playerPP = 0;
  // Set only when a play outside a custom song stored a new rating: the rating, the one stored before,
  // its difficulty and song.
  RatingLevel ratingLevelFreePlay = RatingLevel::None;
  RatingLevel ratingLevelFreeplayBefore = RatingLevel::None;
  DifficultMode difficultModeFreePlay = DifficultMode::easy;
  std::string songIdNewRatingFreePlay;
  // The loop-mixing board across a turn of the screen.
  std::vector<LoopGameActionTrackingData> currentLoopGameState;

  int TotalNote() const { return perfectCount + goodCount + coolCount + badCount + missCount; }
  // Hit notes (PERFECT, GOOD, COOL) over all judgements and misses, in whole percent; 0 without notes.
  int ClearPercent() const;
  bool IsWin() const { return gameResult == GameResultType::WIN; }
  // No play has written the record yet.
  bool IsDefault() const;
  // The sample play a result screen shows when it opens without a play.
  void InitDataForTestCase();

 private:
  void FillSamplePlay();
  void FillSampleResult();
};

}  // namespace tapline
