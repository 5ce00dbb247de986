#include "tests/support/browser_display.h"

#include <stdlib.h>

#include "engine/services/browser_web_view.h"
#include "tapline_test_paths.h"
#include "tests/support/virtual_display.h"

namespace {
bool browserOpened = false;
}  // namespace

// LeakSanitizer's check at exit stops every thread of the process to read it, and its tracer crashes in
// a process that has run the browser's libraries: such a process skips that check at its exit.
// The sanitizer's other checks still hold in it.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int __lsan_is_turned_off() {
  return browserOpened ? 1 : 0;
}
#endif

namespace engine::testing {

bool OpenBrowserOnVirtualDisplay() {
  static const bool opened = [] {
    browserOpened = true;
    static VirtualDisplay display(TAPLINE_XVFB_PATH);
    if (display.Display().empty()) return false;
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", display.Display().c_str(), 1);
    return BrowserWebViewService::Available();
  }();
  return opened;
}

}  // namespace engine::testing
