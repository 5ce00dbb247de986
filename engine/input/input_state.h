#pragma once

#include <bitset>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/lane_key_binding.h"
#include "engine/input/touch.h"
#include "engine/math/vector.h"

namespace engine {

// Everything the player is doing, as the current frame sees it.
//
// Backends push raw events between frames; BeginFrame turns all that was pushed into this frame's touches,
// held keys and press/release edges. Each channel (a finger, a key, a mouse button) shows at most one press
// or release per frame: a press and release that both happen between two frames show as pressed in one frame
// and released in the next, so a quick tap is never lost. What cannot show yet waits, in order, for the next
// frame.
//
// Pushes are checked against the state the pushed stream leads to: a press of what is already down (key
// repeat) and a move or release of what is not down are dropped.
class InputState {
 public:
  static constexpr int kMouseFingerId = 0;
  static constexpr int kMouseButtonCount = 5;  // 0 left, 1 right, 2 middle, 3 and 4 side buttons
  // A touch that begins this soon after the last tap of its finger, this near it, counts as a repeat tap.
  static constexpr double kMultiTapSeconds = 0.3;
  static constexpr float kMultiTapDistance = 40;

  // Events carry the time they happened, in real seconds on the frame clock (TimeState::unscaledTime);
  // kAtFrameStart, for a backend that cannot tell, stamps them with the start of the frame that shows them.
  // A stamp later than that frame's start counts as its start.
  static constexpr double kAtFrameStart = -std::numeric_limits<double>::infinity();

  void PushPointerDown(int fingerId, Vector2 position, double time = kAtFrameStart);
  void PushPointerMove(int fingerId, Vector2 position);
  void PushPointerUp(int fingerId, Vector2 position, double time = kAtFrameStart);
  // A lane key also presses or releases its lane's finger while the lane binding is on; the release comes
  // even if the binding was turned off in between, so no lane touch stays held.
  void PushKeyDown(KeyCode key, double time = kAtFrameStart);
  void PushKeyUp(KeyCode key, double time = kAtFrameStart);
  void PushText(std::string_view utf8);
  // With mouse-as-touch on, the left button is also finger kMouseFingerId at the mouse position.
  void PushMouseMove(Vector2 position);
  void PushMouseButtonDown(int button, double time = kAtFrameStart);
  void PushMouseButtonUp(int button, double time = kAtFrameStart);
  // Focus lost: every touch is cancelled, every key and button released.
  void PushCancelAll();

  // Starts a frame at `now`, real seconds on the frame clock (for touch delta times and tap counts).
  void BeginFrame(double now);

  // Touches in the order their fingers went down; ended and cancelled ones are listed for one frame.
  const std::vector<Touch>& Touches() const { return touches_; }
  bool GetKey(KeyCode key) const { return Test(keysHeld_, key); }
  bool GetKeyDown(KeyCode key) const { return Test(keysDown_, key); }
  bool GetKeyUp(KeyCode key) const { return Test(keysUp_, key); }
  // A key or a mouse button was pressed this frame.
  bool AnyKeyDown() const { return keysDown_.any() || buttonsDown_.any(); }
  // Text typed this frame, UTF-8. Editing keys (Backspace, Return) are only keys.
  const std::string& InputString() const { return inputString_; }
  bool GetMouseButton(int button) const { return Test(buttonsHeld_, button); }
  bool GetMouseButtonDown(int button) const { return Test(buttonsDown_, button); }
  bool GetMouseButtonUp(int button) const { return Test(buttonsUp_, button); }
  Vector2 MousePosition() const { return mousePosition_; }
  // When the latest press shown so far (a finger, key or mouse button going down) happened, on the frame
  // clock; -infinity before any. A click handler, which runs at the release, reads its press here.
  double LastPressTime() const { return lastPressTime_; }

  bool MouseAsTouch() const { return mouseAsTouch_; }
  void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
  LaneKeyBinding& LaneKeys() { return laneKeys_; }
  const LaneKeyBinding& LaneKeys() const { return laneKeys_; }

 private:
  enum class EventKind {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    KeyDown,
    KeyUp,
    MouseButtonDown,
    MouseButtonUp,
    MouseMove,
    Text
  };
  struct RawEvent {
    EventKind kind;
    int id = 0;  // finger id, key code or mouse button
    Vector2 position;
    std::string text;
    double time = kAtFrameStart;
  };
  // What a finger keeps between frames, including after it lifted (for repeat taps).
  struct FingerTrack {
    Vector2 previousPosition;
    double lastChange = 0;
    double tapTime = -std::numeric_limits<double>::infinity();
    Vector2 tapPosition;
    int tapCount = 0;
  };
  struct FrameGate;
  using KeyBits = std::bitset<kKeyCodeCount>;
  using ButtonBits = std::bitset<kMouseButtonCount>;

  static bool Test(const KeyBits& bits, KeyCode key) {
    const auto index = static_cast<size_t>(key);
    return index < kKeyCodeCount && bits[index];
  }
  static bool Test(const ButtonBits& bits, int button) {
    return button >= 0 && button < kMouseButtonCount && bits[button];
  }

  bool Apply(const RawEvent& event, double now, FrameGate& gate);
  void BeginTouch(int fingerId, Vector2 position, double now, double time);
  void EndFrameOfTouches(double now);
  Touch* FindTouch(int fingerId);

  // Raw events not yet shown, oldest first.
  std::vector<RawEvent> pending_;
  // Where the pushed stream leaves things, for checking new pushes.
  std::set<int> streamFingers_;
  KeyBits streamKeys_;
  ButtonBits streamButtons_;
  Vector2 streamMousePosition_;
  // The mouse pressed finger kMouseFingerId and owns it until the left button comes up, even if
  // mouse-as-touch is turned off in between.
  bool mouseFinger_ = false;

  std::vector<Touch> touches_;
  std::unordered_map<int, FingerTrack> tracks_;
  KeyBits keysHeld_, keysDown_, keysUp_;
  ButtonBits buttonsHeld_, buttonsDown_, buttonsUp_;
  Vector2 mousePosition_;
  std::string inputString_;
  double lastPressTime_ = -std::numeric_limits<double>::infinity();

  bool mouseAsTouch_ = true;
  LaneKeyBinding laneKeys_;
  // Per held lane key, the finger and point it pressed.
  std::unordered_map<int, std::pair<int, Vector2>> laneKeyPresses_;
};

}  // namespace engine
