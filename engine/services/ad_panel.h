#pragma once

#include <functional>
#include <string>

#include "engine/services/ad_types.h"

namespace engine {

struct AdPanelState {
  bool visible = false;
  AdKind kind = AdKind::Interstitial;
  std::string unitId;
};

// The full-screen panel the simulated ad providers show in place of an ad, one at a time. The renderer
// draws it from State(); its close button (or a test) calls Close.
class AdPanel {
 public:
  static const AdPanelState& State();

  // Opens the panel unless one is open. `onClose` runs once when it closes: on Close, or on its own after
  // `closeAfterSeconds` of real time when that is positive.
  static bool Open(AdKind kind, std::string unitId, double closeAfterSeconds, std::function<void()> onClose);
  static void Close();
  // Hides it without calling the closing action (a new World, a test's end).
  static void Reset();
};

}  // namespace engine
