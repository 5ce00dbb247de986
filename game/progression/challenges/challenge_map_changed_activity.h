#pragma once

#include <memory>

#include "game/core/game_activity.h"

namespace tapline {

// Stored passes changed outside the road map (an ad unlocked the next challenges): an open challenge
// screen shows the map again. Dropped when no screen listens.
class ChallengeMapChangedActivity : public GameActivity {
 public:
  std::shared_ptr<IActivityPayload> CreatePayload() const override { return nullptr; }
  bool DropWhenUnhandled() const override { return true; }
};

}  // namespace tapline
