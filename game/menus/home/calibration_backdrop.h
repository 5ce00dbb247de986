#pragma once

namespace tapline {

// What a calibration screen holds back while it is open: the background music and, over a paused song, the
// stage and the frozen clock, since the screen's own note needs time to run. Suspend when the screen is
// shown, Restore when it is hidden.
class CalibrationBackdrop {
 public:
  void Suspend();
  // Also shows the stored delay on an open settings screen.
  void Restore();

  // The background music was playing when the screen was shown.
  bool resumeMusic = false;
};

}  // namespace tapline
