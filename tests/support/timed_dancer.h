#pragma once

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/modes/loop/loop_character.h"

namespace tapline::testing {

// A loop character that notes when each timeline entry's animation effectively started, in real seconds
// on the frame clock: the frame's time less what the animation was started already run.
class TimedDancer : public LoopCharacter {
 public:
  std::vector<double> started;
  void PlayAnimationFrom(const std::string& name, float alreadyRun) override {
    LoopCharacter::PlayAnimationFrom(name, alreadyRun);
    started.push_back(engine::Time::State().unscaledTime - alreadyRun);
  }
};

}  // namespace tapline::testing
