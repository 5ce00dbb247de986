#include "engine/services/ad_panel.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/time.h"
#include "engine/services/main_thread_dispatcher.h"

namespace engine {
namespace {

struct Panel {
  AdPanelState state;
  std::function<void(bool)> onClose;
  uint64_t serial = 0;  // tells a timed close of an earlier showing from the current one
};

Panel& GetPanel() {
  static Panel panel;
  return panel;
}

}  // namespace

const AdPanelState& AdPanel::State() {
  return GetPanel().state;
}

double AdPanel::RemainingWatchSeconds() {
  const AdPanelState& state = GetPanel().state;
  if (!state.visible) return 0;
  // From the time elapsed, so the opening frame reads exactly the countdown: openedAt + watch - now can
  // round above it, and the panel would show a second too many.
  return std::max(0.0, state.watchSeconds - (Time::RealtimeSinceStartup() - state.openedAt));
}

bool AdPanel::Open(AdKind kind, std::string unitId, double watchSeconds, double closeAfterSeconds,
                   std::function<void(bool)> onClose) {
  Panel& panel = GetPanel();
  if (panel.state.visible) return false;
  panel.state = {true, kind, std::move(unitId), Time::RealtimeSinceStartup(), std::max(0.0, watchSeconds)};
  panel.onClose = std::move(onClose);
  const uint64_t serial = ++panel.serial;
  if (closeAfterSeconds > 0) {
    MainThreadDispatcher::Post(
        "ad panel timer",
        [serial] {
          if (GetPanel().serial == serial) Close();
        },
        closeAfterSeconds);
  }
  if (onOpened) onOpened();
  return true;
}

void AdPanel::Close() {
  Panel& panel = GetPanel();
  if (!panel.state.visible) return;
  const bool watched = RemainingWatchSeconds() <= 0;
  panel.state.visible = false;
  ++panel.serial;
  if (auto onClose = std::exchange(panel.onClose, nullptr)) onClose(watched);
}

void AdPanel::Reset() {
  Panel& panel = GetPanel();
  panel.state = {};
  panel.onClose = nullptr;
  ++panel.serial;
}

}  // namespace engine
