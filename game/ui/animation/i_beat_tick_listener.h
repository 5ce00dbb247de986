#pragma once

namespace tapline {

// A component that moves on the beat. A beat clock calls Tick with its current tempo each time a beat
// passes; components implement it beside engine::Component and are found on their object by a cast.
class IBeatTickListener {
 public:
  virtual ~IBeatTickListener() = default;
  virtual void Tick(int bpm) = 0;
};

}  // namespace tapline
