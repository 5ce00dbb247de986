#pragma once

#include <chrono>

namespace engine {

// Holds a frame loop to the frame rate the game asks for (Screen::TargetFrameRate): after each frame the
// loop waits out what is left of that frame's share of a second. At -1 the display's own pace (vsync) is
// left alone.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // What is left to wait of a frame that began at `frameStart`, at `fps` frames a second; zero when the
  // frame already took its share or no rate is asked for.
  static Clock::duration Remaining(Clock::time_point frameStart, Clock::time_point now, int fps);

  // Starts timing a frame.
  void BeginFrame() { frameStart_ = Clock::now(); }
  // Sleeps out the rest of the frame at Screen::TargetFrameRate.
  void EndFrame() const;

 private:
  Clock::time_point frameStart_ = Clock::now();
};

}  // namespace engine
