/*
 * Chooses between the last recorded press and the current frame's unscaled time.
 */
#include "game/menus/home/tap_time.h"

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace tapline {

double TapPressTime() {
  constexpr double kLongestTapSeconds = 1;
  const double now = engine::Time::State().unscaledTime;
  const double pressed = engine::Input::State().LastPressTime();
  // With now at 10, a press at 9.4 gives 9.4, while one at 9 or at 10.2 gives 10.
  return pressed <= now && pressed > now - kLongestTapSeconds ? pressed : now;
}

}  // namespace tapline
