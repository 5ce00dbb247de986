#pragma once

namespace tapline {

// A component that moves on the beat. A beat clock calls Tick with its current tempo each time a beat
// passes, in the first frame after the beat was heard; `sinceBeat` is how long before the frame's time
// that was (seconds of frame time), so an animation the tick starts starts already that far run.
// Components implement it beside engine::Component and are found on their object by a cast.
class IBeatTickListener {
 public:
  virtual ~IBeatTickListener() = default;
  virtual void Tick(int bpm, float sinceBeat) = 0;
};

}  // namespace tapline
