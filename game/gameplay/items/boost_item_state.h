#pragma once

#include "game/core/game_config.h"

namespace tapline {

// The boost items in effect for the running play. Static: the item screens set it before a song and
// ResetAll clears it after.
struct BoostItemState {
  // Wrong presses cost nothing while set.
  inline static bool isGhostTapActive = false;
  inline static bool isHealthBoostActive = false;
  // A lucky item is owed when the music starts.
  inline static bool isLuckyStarActive = false;
  inline static float speedMultiplier = 1;

  // The speed boost's multiplier, 1 without it.
  static float GetSpeedMultiplier() { return speedMultiplier; }
  static float GetHealthMultiplier() { return isHealthBoostActive ? GameConfig::BOOST_HEALTH_RATE : 1.0f; }
  static void ResetAll() {
    isGhostTapActive = false;
    isHealthBoostActive = false;
    isLuckyStarActive = false;
    speedMultiplier = 1;
  }
};

}  // namespace tapline
