/*
 * Sends pointer and close events to top-level X windows. Each call connects anew through
 * WithShownWindows, which gathers the viewable children of the root window, hands them to a
 * callback and disconnects, so no state lasts between calls. The callbacks take the last window,
 * the topmost in stacking order, as the newest.
 */
#include "tests/support/window_click.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <vector>

namespace engine::testing {
namespace {

// Runs `act` on the display with the shown top-level windows, bottom to top, and closes the display.
bool WithShownWindows(const std::function<bool(Display*, const std::vector<Window>&)>& act) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> shown;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
        shown.push_back(children[i]);
    }
    if (children) XFree(children);
  }
  const bool done = act(display, shown);
  XCloseDisplay(display);
  return done;
}

}  // namespace

bool ClickNewestWindow(int x, int y) {
  return WithShownWindows([x, y](Display* display, const std::vector<Window>& shown) {
    if (shown.empty()) return false;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, shown.back(), &attributes);
    // The windows are children of the root, so their x and y are screen positions: (20, 30) in a
    // window at (100, 50) presses at (120, 80).
    XTestFakeMotionEvent(display, DefaultScreen(display), attributes.x + x, attributes.y + y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    // Waits until the server has processed the queued requests, before the connection closes.
    XSync(display, False);
    return true;
  });
}

bool CloseNewestWindow() {
  return WithShownWindows([](Display* display, const std::vector<Window>& shown) {
    if (shown.empty()) return false;
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = shown.back();
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    // With no event mask, the event goes to the client that created the window.
    XSendEvent(display, shown.back(), False, NoEventMask, &close);
    XSync(display, False);
    return true;
  });
}

// Stays 0 when the display cannot be opened, as the callback then never runs.
int ShownWindows() {
  int count = 0;
  WithShownWindows([&count](Display*, const std::vector<Window>& shown) {
    count = static_cast<int>(shown.size());
    return true;
  });
  return count;
}

}  // namespace engine::testing
