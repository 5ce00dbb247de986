#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/ui_image.h"
#include "game/modes/loop/loop_music_controller.h"

namespace tapline::testing {

// What a loop stage's clock shows, against the loops the player hears: watched after every frame, it
// notes the step counter and the time ring; given when each loop was heard to begin (real seconds on the
// frame clock, from the captured sound), it tells how far they stray from the loop heard at each frame.
class HeardLoopDisplay {
 public:
  struct Errors {
    int wrongSteps = 0;  // frames whose step counter is not the heard one, a millisecond from a step aside
    int wrongTurns = 0;  // redraws of the ring filling the wrong way for the heard loop
    size_t redraws = 0;
    double ringMaxMs = 0;  // the ring's time against the heard time at its redraws
    double ringSumMs = 0;
  };

  HeardLoopDisplay(const LoopMusicController& clock, const engine::UiImage& ring)
      : clock_(clock), ring_(ring) {}

  void Watch() {
    frames_.push_back(
        {engine::Time::State().unscaledTime, clock_.currentStep, ring_.FillAmount(), ring_.FillClockwise()});
  }
  size_t Frames() const { return frames_.size(); }

  Errors Against(const std::vector<double>& heardStarts) const {
    const double loop = clock_.TIME_LOOP;
    const double stepsPerSecond = clock_.bpm / 15.0;
    Errors errors;
    for (size_t f = 0; f < frames_.size(); ++f) {
      const Seen& seen = frames_[f];
      const auto after = std::upper_bound(heardStarts.begin(), heardStarts.end(), seen.at);
      if (after == heardStarts.begin()) continue;  // the first loop is not heard yet
      const size_t heardLoop = static_cast<size_t>(after - heardStarts.begin()) - 1;
      const double into = seen.at - heardStarts[heardLoop];
      const bool odd = heardLoop % 2 == 0;  // the first loop is loop 1
      // Odd loops count from one loop length: the counters span two loops.
      const double steps = (into + (odd ? loop : 0.0)) * stepsPerSecond;
      if (std::abs(steps - std::round(steps)) > 0.001 * stepsPerSecond &&
          seen.step != static_cast<int>(std::floor(steps)))
        ++errors.wrongSteps;
      if (f == 0 || seen.fill == frames_[f - 1].fill) continue;
      ++errors.redraws;
      if (seen.clockwise != odd) ++errors.wrongTurns;
      const double heardFill = odd ? into / loop : 1 - into / loop;
      const double ms = std::abs(seen.fill - heardFill) * loop * 1000;
      errors.ringMaxMs = std::max(errors.ringMaxMs, ms);
      errors.ringSumMs += ms;
    }
    return errors;
  }

 private:
  struct Seen {
    double at;
    int step;
    float fill;
    bool clockwise;
  };
  const LoopMusicController& clock_;
  const engine::UiImage& ring_;
  std::vector<Seen> frames_;
};

}  // namespace tapline::testing
