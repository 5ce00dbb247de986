#pragma once

#include "game/core/game_config.h"
#include "game/storage/boost_item_type.h"

namespace tapline {

// The boost items chosen for the next play. Static and never stored: the boost buttons set it before a
// song, play reads it live, and ResetAll clears it when a play ends or is abandoned.
struct BoostItemState {
  // One flag per BoostItemType, in its order.
  inline static bool isHealthActive = false;
  // Nothing in play reads these two.
  inline static bool isSpeedDownActive = false;
  inline static bool isSpeedUpActive = false;
  // Wrong presses cost nothing while set.
  inline static bool isGhostTapActive = false;
  // The lucky star is owed until the music first starts.
  inline static bool isDerodEdedActive = false;
  inline static bool isSpeedActive = false;
  // The speed slider's value; it counts only while isSpeedActive.
  inline static float speedMultiplier = 1;

  static bool& FlagOf(BoostItemType type) {
    switch (type) {
      case BoostItemType::Health:
        return isHealthActive;
      case BoostItemType::SpeedDown:
        return isSpeedDownActive;
      case BoostItemType::SpeedUp:
        return isSpeedUpActive;
      case BoostItemType::GhostTap:
        return isGhostTapActive;
      case BoostItemType::DerodEded:
        return isDerodEdedActive;
      case BoostItemType::Speed:
        break;
    }
    return isSpeedActive;
  }
  static float GetSpeedMultiplier() { return isSpeedActive ? speedMultiplier : 1.0f; }
  static float GetHealthMultiplier() { return isHealthActive ? GameConfig::BOOST_HEALTH_RATE : 1.0f; }
  static void ResetAll() {
    isHealthActive = isSpeedDownActive = isSpeedUpActive = false;
    isGhostTapActive = isDerodEdedActive = isSpeedActive = false;
    speedMultiplier = 1;
  }
};

}  // namespace tapline
