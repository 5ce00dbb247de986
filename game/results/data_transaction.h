#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/achievements/filters/match_recorder.h"
#include "game/catalogue/difficult_mode.h"
#include "game/core/singleton.h"
#include "game/rewards/gacha_master_collection.h"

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

// The record of the last play, kept across the change to the result scene.
class DataTransaction : public Singleton<DataTransaction> {
 public:
  int songScore = 0;
  bool hasCustomSong = false;
  int perfectCount = 0;
  int goodCount = 0;
  int coolCount = 0;
  int badCount = 0;
  int missCount = 0;
  float gameAccuracy = 0;
  int topPercent = 0;
  std::shared_ptr<MatchRecorder> matchRecorder;
  std::string ratingFC;
  RatingLevel ratingLevel = RatingLevel::None;
  // Set only when a play outside a custom song stored a new rating: the rating, the one stored before,
  // its difficulty and song.
  RatingLevel ratingLevelFreePlay = RatingLevel::None;
  RatingLevel ratingLevelFreeplayBefore = RatingLevel::None;
  DifficultMode difficultModeFreePlay = DifficultMode::normal;
  std::string songIdNewRatingFreePlay;
  GameResultType gameResult = GameResultType::LOSE;
  // What the play paid: coins, the character's coin multiplier, gacha items and performance points.
  int coinBonus = 0;
  int xCoinTimes = 1;
  std::vector<GachaItemData> listGachaItemRewards;
  int playerPP = 0;

  // Hit notes (PERFECT, GOOD, COOL) over all judgements and misses, in percent; 0 without notes.
  int ClearPercent() const;
  bool IsWin() const { return gameResult == GameResultType::WIN; }
};

}  // namespace tapline
