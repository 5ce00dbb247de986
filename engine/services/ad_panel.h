#pragma once

#include <functional>
#include <string>

#include "engine/services/ad_types.h"

namespace engine {

struct AdPanelState {
  bool visible = false;
  AdKind kind = AdKind::Interstitial;
  std::string unitId;
  double openedAt = 0;      // real seconds since start-up
  double watchSeconds = 0;  // the watch countdown a rewarded kind pays after
};

// The full-screen panel the simulated ad providers show in place of an ad, one at a time. The screen
// overlay draws it from State(); its close button (or a test) calls Close.
class AdPanel {
 public:
  // Runs whenever a panel opens, so the overlay that draws it can come up in any scene.
  inline static std::function<void()> onOpened;

  static const AdPanelState& State();
  // Seconds of the watch countdown still to go; 0 once it has ended or while no panel is up.
  static double RemainingWatchSeconds();

  // Opens the panel unless one is open. `onClose` runs once when it closes, told whether the watch
  // countdown (`watchSeconds` of real time from now) had ended: on Close, or on its own after
  // `closeAfterSeconds` of real time when that is positive.
  static bool Open(AdKind kind, std::string unitId, double watchSeconds, double closeAfterSeconds,
                   std::function<void(bool watched)> onClose);
  static void Close();
  // Hides it without calling the closing action (a new World, a test's end).
  static void Reset();
};

}  // namespace engine
