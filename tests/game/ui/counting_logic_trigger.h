#pragma once

#include "game/core/logic_trigger.h"

namespace tapline::testing {

// A logic trigger that counts its firings.
class CountingLogicTrigger : public LogicTrigger {
 public:
  void Trigger() override { ++count; }
  int count = 0;
};

}  // namespace tapline::testing
