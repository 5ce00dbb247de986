#pragma once

namespace engine::testing {

// The embedded browser on a virtual X server of the test process's own. The browser opens its display
// once for the process, and its page processes find it in the environment when they start, so the server
// and the variable stay for the whole process. False when no server could be started or the browser cannot
// open; true on every later call once it did.
bool OpenBrowserOnVirtualDisplay();

}  // namespace engine::testing
