#pragma once

namespace engine::testing {

// What a player and a window manager do to the top-level windows shown on the X server of $DISPLAY (an
// embedded browser's page windows). Each is false when no window is shown.

// A click (press and release of the first button) at (x, y) of the newest window shown.
bool ClickNewestWindow(int x, int y);
// The close a window manager sends when the player closes the newest window shown (WM_DELETE_WINDOW).
bool CloseNewestWindow();
// How many windows are shown.
int ShownWindows();

}  // namespace engine::testing
