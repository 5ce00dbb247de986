#include "engine/core/time.h"

namespace engine {

TimeState& Time::State() {
  static TimeState state;
  return state;
}

void TimeState::Advance(double unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  unscaledDeltaTime = unscaledDelta;
  unscaledTime += unscaledDelta;
  realtimeSinceStartup += unscaledDelta;
  deltaTime = unscaledDelta * timeScale;
  time += deltaTime;
  // The same weighting a frame-rate display expects: quick to follow, free of single-frame spikes.
  smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2;
  ++frameCount;
}

}  // namespace engine
