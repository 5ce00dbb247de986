#include "tests/support/browser_display.h"

#include <stdlib.h>

#include "engine/services/browser_web_view.h"
#include "tapline_test_paths.h"
#include "tests/support/virtual_display.h"

namespace engine::testing {

bool OpenBrowserOnVirtualDisplay() {
  static const bool opened = [] {
    static VirtualDisplay display(TAPLINE_XVFB_PATH);
    if (display.Display().empty()) return false;
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", display.Display().c_str(), 1);
    return BrowserWebViewService::Available();
  }();
  return opened;
}

}  // namespace engine::testing
