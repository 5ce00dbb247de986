#pragma once

#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as the current frame sees it. Positions are screen pixels, origin bottom-left, y up.
// A default Touch stands for "no such touch".
struct Touch {
  int fingerId = -1;
  TouchPhase phase = TouchPhase::Canceled;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame; zero when the touch began
  float deltaTime = 0;    // real seconds since the touch last began or moved
  int tapCount = 0;       // 1 for a first tap, 2 for a quick second tap at the same place, ...
  // When the event that set this frame's phase happened (the press for Began, the release for Ended or
  // Canceled; the frame's start otherwise), in real seconds on the frame clock (TimeState::unscaledTime).
  double time = 0;
};

}  // namespace engine
