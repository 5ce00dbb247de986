#include "engine/services/ad_panel.h"

#include <cstdint>
#include <utility>

#include "engine/services/main_thread_dispatcher.h"

namespace engine {
namespace {

struct Panel {
  AdPanelState state;
  std::function<void()> onClose;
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

bool AdPanel::Open(AdKind kind, std::string unitId, double closeAfterSeconds, std::function<void()> onClose) {
  Panel& panel = GetPanel();
  if (panel.state.visible) return false;
  panel.state = {true, kind, std::move(unitId)};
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
  return true;
}

void AdPanel::Close() {
  Panel& panel = GetPanel();
  if (!panel.state.visible) return;
  panel.state.visible = false;
  ++panel.serial;
  if (auto onClose = std::exchange(panel.onClose, nullptr)) onClose();
}

void AdPanel::Reset() {
  Panel& panel = GetPanel();
  panel.state = {};
  panel.onClose = nullptr;
  ++panel.serial;
}

}  // namespace engine
