/*
 * Turns a stream of raw input events into per-frame state. Presses, finger moves and releases are
 * checked on push against the stream* fields, which describe where the queue will end up, and
 * accepted events are appended to pending_. BeginFrame clears the last frame's edges, replays
 * pending_ through Apply, then has EndFrameOfTouches derive touch phases and deltas from the
 * result. Events that the frame's FrameGate refuses stay queued for the next call. Nothing here
 * locks, so pushes and BeginFrame must not run concurrently.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Refuses both None and Count, so Index gives a position that the unchecked bitset operator[] can
// take.
bool IsKey(KeyCode key) {
  return key > KeyCode::None && key < KeyCode::Count;
}
size_t Index(KeyCode key) {
  return static_cast<size_t>(key);
}
bool IsButton(int button) {
  return button >= 0 && button < InputState::kMouseButtonCount;
}

}  // namespace

// Enforces one press or release per channel per frame, keeping each channel's events in order.
struct InputState::FrameGate {
  enum Domain : int64_t { kFinger, kKey, kButton };
  // The domain fills the high 32 bits and the id the low 32: key 5 becomes (1 << 32) + 5, distinct
  // from finger 5. The uint32_t cast keeps a negative id from sign-extending over the domain.
  static int64_t Channel(Domain domain, int id) { return domain << 32 | static_cast<uint32_t>(id); }

  std::set<int64_t> edged;    // channels that already pressed or released this frame
  std::set<int64_t> waiting;  // channels with an event held back: everything after it waits too

  bool Admit(Domain domain, int id, bool edge) {
    const int64_t channel = Channel(domain, id);
    // Once one event of a channel is held back, its later moves wait too. For down, up, down
    // pushed in one frame, the first down enters edged, the up fails to insert and marks the
    // channel, and the last down waits behind it; showing all three takes three frames.
    if (waiting.contains(channel) || (edge && !edged.insert(channel).second)) {
      waiting.insert(channel);
      return false;
    }
    return true;
  }
};

void InputState::PushPointerDown(int fingerId, Vector2 position, double time) {
  if (!streamFingers_.insert(fingerId).second) return;
  pending_.push_back({EventKind::PointerDown, fingerId, position, {}, time});
}

void InputState::PushPointerMove(int fingerId, Vector2 position) {
  if (!streamFingers_.contains(fingerId)) return;
  pending_.push_back({EventKind::PointerMove, fingerId, position, {}});
}

void InputState::PushPointerUp(int fingerId, Vector2 position, double time) {
  if (streamFingers_.erase(fingerId) == 0) return;
  pending_.push_back({EventKind::PointerUp, fingerId, position, {}, time});
}

void InputState::PushKeyDown(KeyCode key, double time) {
  if (!IsKey(key) || streamKeys_[Index(key)]) return;
  streamKeys_.set(Index(key));
  pending_.push_back({EventKind::KeyDown, static_cast<int>(key), {}, {}, time});
  const auto lane = laneKeys_.Find(key);
  if (!lane || !laneKeys_.Enabled()) return;
  const Vector2 point = laneKeys_.LaneTapPoint(lane->lane, lane->board);
  // Recorded so that PushKeyUp can lift this finger without asking laneKeys_ again.
  laneKeyPresses_[static_cast<int>(key)] = {lane->fingerId, point};
  PushPointerDown(lane->fingerId, point, time);
}

void InputState::PushKeyUp(KeyCode key, double time) {
  if (!IsKey(key) || !streamKeys_[Index(key)]) return;
  streamKeys_.reset(Index(key));
  pending_.push_back({EventKind::KeyUp, static_cast<int>(key), {}, {}, time});
  // The finger and point of the press, whatever the layout is by now.
  if (const auto press = laneKeyPresses_.find(static_cast<int>(key)); press != laneKeyPresses_.end()) {
    // Example: S pressed in the two-board layout holds finger 101. If the layout becomes one-board
    // before the release, Find(S) gives nothing, yet the stored entry still lifts 101.
    PushPointerUp(press->second.first, press->second.second, time);
    laneKeyPresses_.erase(press);
  }
}

void InputState::PushText(std::string_view utf8) {
  if (utf8.empty()) return;
  pending_.push_back({EventKind::Text, 0, {}, std::string(utf8)});
}

void InputState::PushMouseMove(Vector2 position) {
  // mousePosition_ changes only in BeginFrame, so a button pushed next needs this copy to place
  // its finger.
  streamMousePosition_ = position;
  pending_.push_back({EventKind::MouseMove, 0, position, {}});
  if (mouseFinger_) PushPointerMove(kMouseFingerId, position);
}

void InputState::PushMouseButtonDown(int button, double time) {
  if (!IsButton(button) || streamButtons_[button]) return;
  streamButtons_.set(button);
  pending_.push_back({EventKind::MouseButtonDown, button, {}, {}, time});
  // If a finger with this id is already down, the mouse does not take it over, and the button's
  // release will then leave that finger alone.
  if (mouseAsTouch_ && button == 0 && !streamFingers_.contains(kMouseFingerId)) {
    mouseFinger_ = true;
    PushPointerDown(kMouseFingerId, streamMousePosition_, time);
  }
}

void InputState::PushMouseButtonUp(int button, double time) {
  if (!IsButton(button) || !streamButtons_[button]) return;
  streamButtons_.reset(button);
  pending_.push_back({EventKind::MouseButtonUp, button, {}, {}, time});
  if (button == 0 && std::exchange(mouseFinger_, false))
    PushPointerUp(kMouseFingerId, streamMousePosition_, time);
}

// The cancels and releases queue behind what is already pending, so a press not yet shown still
// gets its frame before it is cancelled.
void InputState::PushCancelAll() {
  for (int fingerId : streamFingers_) pending_.push_back({EventKind::PointerCancel, fingerId, {}, {}});
  streamFingers_.clear();
  laneKeyPresses_.clear();
  mouseFinger_ = false;
  for (size_t key = 0; key < kKeyCodeCount; ++key) {
    // Queued directly rather than through PushKeyUp, so a lane key's finger ends as Canceled, not
    // Ended. With the stream bits cleared below, a late real release is dropped.
    if (streamKeys_[key]) pending_.push_back({EventKind::KeyUp, static_cast<int>(key), {}, {}});
  }
  streamKeys_.reset();
  for (int button = 0; button < kMouseButtonCount; ++button) {
    if (streamButtons_[button]) pending_.push_back({EventKind::MouseButtonUp, button, {}, {}});
  }
  streamButtons_.reset();
}

void InputState::BeginFrame(double now) {
  std::erase_if(touches_, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  });
  // Surviving touches start as Stationary, and their position is saved before any event moves it;
  // EndFrameOfTouches measures against that saved value.
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.time = now;
    tracks_[touch.fingerId].previousPosition = touch.position;
  }
  keysDown_.reset();
  keysUp_.reset();
  buttonsDown_.reset();
  buttonsUp_.reset();
  inputString_.clear();

  FrameGate gate;
  std::vector<RawEvent> held;
  for (RawEvent& event : pending_) {
    // Refused events keep their relative order, which the next frame's replay relies on.
    if (!Apply(event, now, gate)) held.push_back(std::move(event));
  }
  pending_ = std::move(held);
  EndFrameOfTouches(now);
}

// Returns false to keep the event queued. The gate is asked before any state changes, because a
// refused event is replayed whole next frame.
bool InputState::Apply(const RawEvent& event, double now, FrameGate& gate) {
  // A held-back event with a real stamp keeps it, while one stamped kAtFrameStart takes the start
  // of the frame that finally shows it.
  const double time = event.time == kAtFrameStart ? now : std::min(event.time, now);
  switch (event.kind) {
    case EventKind::PointerDown:
      if (!gate.Admit(FrameGate::kFinger, event.id, true)) return false;
      BeginTouch(event.id, event.position, now, time);
      lastPressTime_ = time;
      return true;
    case EventKind::PointerMove:
      if (!gate.Admit(FrameGate::kFinger, event.id, false)) return false;
      // Only the position changes here; several moves in one frame collapse into one net change.
      if (Touch* touch = FindTouch(event.id)) touch->position = event.position;
      return true;
    case EventKind::PointerUp:
    case EventKind::PointerCancel:
      if (!gate.Admit(FrameGate::kFinger, event.id, true)) return false;
      if (Touch* touch = FindTouch(event.id)) {
        touch->time = time;
        if (event.kind == EventKind::PointerUp) {
          touch->phase = TouchPhase::Ended;
          touch->position = event.position;
        } else {
          // A cancel carries no position of its own, so the touch keeps its last one.
          touch->phase = TouchPhase::Canceled;
        }
      }
      return true;
    case EventKind::KeyDown:
    case EventKind::KeyUp: {
      if (!gate.Admit(FrameGate::kKey, event.id, true)) return false;
      const bool down = event.kind == EventKind::KeyDown;
      keysHeld_[event.id] = down;
      (down ? keysDown_ : keysUp_).set(event.id);
      if (down) lastPressTime_ = time;
      return true;
    }
    case EventKind::MouseButtonDown:
    case EventKind::MouseButtonUp: {
      if (!gate.Admit(FrameGate::kButton, event.id, true)) return false;
      const bool down = event.kind == EventKind::MouseButtonDown;
      buttonsHeld_[event.id] = down;
      (down ? buttonsDown_ : buttonsUp_).set(event.id);
      if (down) lastPressTime_ = time;
      return true;
    }
    case EventKind::MouseMove:
      // Mouse moves bypass the gate: the last one pushed wins, even while a button release is
      // still held back.
      mousePosition_ = event.position;
      return true;
    case EventKind::Text:
      inputString_ += event.text;
      return true;
  }
  return true;
}

void InputState::BeginTouch(int fingerId, Vector2 position, double now, double time) {
  FingerTrack& track = tracks_[fingerId];
  // Both times are frame starts. After a first tap released at 2.00, a press at 2.25 and 30 pixels
  // away gets tapCount 2; at 2.50 it gets 1. A new track's tapTime is -infinity, so it never
  // counts as a repeat.
  const bool repeat = now - track.tapTime <= kMultiTapSeconds &&
                      (position - track.tapPosition).Magnitude() <= kMultiTapDistance;
  touches_.push_back({.fingerId = fingerId,
                      .phase = TouchPhase::Began,
                      .position = position,
                      .deltaPosition = Vector2::Zero(),
                      .deltaTime = 0,
                      .tapCount = repeat ? track.tapCount + 1 : 1,
                      .time = time});
  track.previousPosition = position;
  track.lastChange = now;
}

void InputState::EndFrameOfTouches(double now) {
  for (Touch& touch : touches_) {
    FingerTrack& track = tracks_[touch.fingerId];
    // BeginTouch already set zero deltas, even if the finger moved later in the same frame.
    if (touch.phase == TouchPhase::Began) continue;
    // Phase follows the net change over the frame: a finger that went away and came back stood still.
    if (touch.phase == TouchPhase::Stationary && touch.position != track.previousPosition) {
      touch.phase = TouchPhase::Moved;
    }
    touch.deltaPosition = touch.position - track.previousPosition;
    // Must be read before lastChange is updated below. A finger that moved at 1.0 and rests shows
    // 0.5 at 1.5, and 1.0 if it moves again at 2.0.
    touch.deltaTime = static_cast<float>(now - track.lastChange);
    if (touch.phase != TouchPhase::Stationary) track.lastChange = now;
    if (touch.phase == TouchPhase::Ended) {
      // A cancelled touch does not get here, so it is no tap and leaves the earlier tap record as
      // it was.
      track.tapTime = now;
      track.tapPosition = touch.position;
      track.tapCount = touch.tapCount;
    }
  }
  // Forget fingers that are up and past their repeat-tap window.
  std::erase_if(tracks_, [&](const auto& entry) {
    // The touch check matters for a finger on its first press: its tapTime is still -infinity, but
    // its previousPosition and lastChange are in use.
    return now - entry.second.tapTime > kMultiTapSeconds &&
           std::none_of(touches_.begin(), touches_.end(),
                        [&](const Touch& touch) { return touch.fingerId == entry.first; });
  });
}

Touch* InputState::FindTouch(int fingerId) {
  // A finger has at most one entry: the gate bars a release and a new press in one frame, and
  // BeginFrame drops lifted touches first. The pointer is good only until touches_ next grows or
  // shrinks.
  const auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& touch) { return touch.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

}  // namespace engine
