#pragma once

#include "game/catalogue/gacha/gacha_master.h"
#include "game/rewards/reward_data.h"

namespace tapline {

// The prize of a paid draw that has not been granted yet: the preference "gachaDraw_" + gacha id holds
// "<items paid> <reward id>". It is written in the frame of the payment and cleared in the frame of the
// grant, so a draw cut short by a killed process or a closed screen is neither lost nor paid twice.
class GachaDrawRecord {
 public:
  static void Store(const GachaMaster& gacha, int paid, const RewardData& prize);
  static bool IsPending(const GachaMaster& gacha);
  // Grants the recorded prize once and clears the record; a prize the gacha no longer has gives the paid
  // items back instead. Nothing without a record.
  static void Settle(const GachaMaster& gacha);
};

}  // namespace tapline
