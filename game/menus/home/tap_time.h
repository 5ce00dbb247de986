#pragma once

namespace tapline {

// When the press of the tap now being handled happened, real seconds on the frame clock: the calibration
// screens' tap areas act at the release, and a player taps on what was heard at the press. A handler not
// reached by a tap (no press within the last second) takes the frame's start.
double TapPressTime();

}  // namespace tapline
