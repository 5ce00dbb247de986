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
};

}  // namespace engine
