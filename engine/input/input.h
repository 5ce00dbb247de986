#pragma once

#include <string>
#include <vector>

#include "engine/input/input_state.h"

namespace engine {

// What game code reads during a frame: a static view of the one InputState the platform backend feeds.
class Input {
 public:
  static InputState& State();
  // A fresh state with default settings; for tests and for a restart.
  static void Reset() { State() = InputState{}; }
  // Called by the frame loop once per frame, after the clock has advanced and before any Update.
  static void BeginFrame();

  static int TouchCount() { return static_cast<int>(State().Touches().size()); }
  // A default Touch (fingerId -1) for an index out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches() { return State().Touches(); }
  // Touches are available: on the desktop because the mouse is finger 0.
  static bool TouchSupported() { return State().MouseAsTouch(); }

  static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
  static Vector2 MousePosition() { return State().MousePosition(); }

  static bool GetKey(KeyCode key) { return State().GetKey(key); }
  static bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
  static bool AnyKeyDown() { return State().AnyKeyDown(); }
  static const std::string& InputString() { return State().InputString(); }

  static LaneKeyBinding& LaneKeys() { return State().LaneKeys(); }
};

}  // namespace engine
