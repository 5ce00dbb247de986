#pragma once

#include "engine/core/result.h"
#include "game/catalogue/gacha/gacha_master.h"
#include "game/rewards/reward_data.h"

namespace tapline {

// The weighted draw of a gacha's prize from one uniform value of the shared generator. Every draw is
// independent; the only thing written is each prize's percentage range, in memory.
class GachaDrawer {
 public:
  // Whether a draw of `gacha` can be paid and always yields a prize: a draw item, a cost of 0 or more, at
  // least one prize, every prize a reward of a finite weight of 0 or more, and a total above 0. The error
  // says what is wrong.
  static engine::Status CheckDrawable(const GachaMaster& gacha);

  // Back-to-back ranges from 0 in list order: each prize's share of 100 by weight. The total is summed
  // in double and rounded once; the running sum is single precision.
  void CalculateProbRanges(GachaMaster& gacha) const;
  // The prize whose closed range first holds `value`; a value past the last range (the sum can end a
  // rounding step below 100) takes the last prize of positive weight. Null without such a prize.
  static const GachaRewardMaster* PrizeAt(const GachaMaster& gacha, float value);
  // Recalculates the ranges and draws on [0, 100]; null, logged, when CheckDrawable refuses.
  const RewardData* DrawReward(GachaMaster& gacha) const;
};

}  // namespace tapline
