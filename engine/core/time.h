#pragma once

#include <cstdint>

namespace engine {

// The clock of the frame loop. The loop advances it once per frame; everything else only reads it.
struct TimeState {
  double time = 0;               // scaled seconds since start
  double deltaTime = 0;          // scaled seconds of this frame
  double unscaledTime = 0;       // real seconds of frames since start
  double unscaledDeltaTime = 0;  // real seconds of this frame
  double smoothDeltaTime = 0;
  double timeScale = 1;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;
  double sceneLoadTime = 0;  // `time` when the active scene finished loading
  double realtimeSinceStartup = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;

  // Moves the clock on by one frame of `unscaledDelta` real seconds.
  void Advance(double unscaledDelta);
};

// Read access to the running clock, in the forms the game uses.
class Time {
 public:
  static float GameTime() { return static_cast<float>(State().time); }
  static float DeltaTime() {
    return static_cast<float>(State().inFixedStep ? State().fixedDeltaTime : State().deltaTime);
  }
  static float UnscaledTime() { return static_cast<float>(State().unscaledTime); }
  static float UnscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
  static float SmoothDeltaTime() { return static_cast<float>(State().smoothDeltaTime); }
  static float FixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
  static float TimeSinceLevelLoad() { return static_cast<float>(State().time - State().sceneLoadTime); }
  static double RealtimeSinceStartup() { return State().realtimeSinceStartup; }
  static int64_t FrameCount() { return State().frameCount; }
  static float TimeScale() { return static_cast<float>(State().timeScale); }
  static void SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }

  static TimeState& State();
  static void Reset() { State() = TimeState{}; }
};

}  // namespace engine
