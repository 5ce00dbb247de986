#pragma once

#include "game/core/game_config.h"

namespace tapline {

// The recorder of loop-mixing actions. So far the switch that the song lists read to offer a song's
// stored recordings.
class LoopGameActionTrackingController {
 public:
  static bool IsRecordActionTrackingEnable() { return GameConfig::ENABLE_RECORDED_ACTION_TRACKING > 0; }
};

}  // namespace tapline
