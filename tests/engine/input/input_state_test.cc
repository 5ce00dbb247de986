/*
 * Pins down how InputState turns raw events pushed between frames into what is read during a
 * frame: touches with phases, key and button edges, and typed text. The tests share one pattern:
 * push events, call Frames::Next to begin the next frame, then query the state. One rule runs
 * through them: a press and a release that arrive between the same two frames are spread over
 * successive frames, so neither edge is lost. Mouse button 0 and the lane keys also act as
 * fingers, and later tests cover how those are lifted when a setting changes or everything is
 * cancelled.
 */
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

std::string PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  // Reached for a value outside the enum. The switch has no default, so a compiler that warns
  // about unhandled enumerators can point out a new phase.
  return "?";
}

// "3 Began 1 Moved": the touch list of a frame, in order.
std::string Describe(const std::vector<Touch>& touches) {
  std::string text;
  for (const Touch& touch : touches) {
    text += (text.empty() ? "" : " ") + std::to_string(touch.fingerId) + " " + PhaseName(touch.phase);
  }
  return text;
}

// Drives an InputState one frame at a time at 60 frames a second.
class Frames {
 public:
  InputState state;
  // The time is the frame number times the frame length and not a running sum, so rounding does
  // not build up. The first call begins frame 1 at 1/60 s.
  void Next() { state.BeginFrame(++frame_ * kFrame); }
  std::string Touches() const { return Describe(state.Touches()); }

 private:
  int frame_ = 0;
};

// One pointer event as plain data, so that the phase table can list events and the test loop can
// turn them into push calls.
struct PointerEvent {
  enum Kind { Down, Move, Up } kind;
  int finger = 0;
  Vector2 position;
};

// These helpers share their names with the enumerators, which does not clash because those are
// scoped inside PointerEvent. A press or lift given no position is at the origin.
PointerEvent Down(int finger, Vector2 at = {}) {
  return {PointerEvent::Down, finger, at};
}
PointerEvent Move(int finger, Vector2 at) {
  return {PointerEvent::Move, finger, at};
}
PointerEvent Up(int finger, Vector2 at = {}) {
  return {PointerEvent::Up, finger, at};
}

// The two lists run in step: entry i of pushedBeforeFrame is pushed before the frame whose touch
// list is entry i of expectedTouches. They need equal lengths, and an empty entry stands for a
// frame with no events.
struct PhaseCase {
  const char* name;
  std::vector<std::vector<PointerEvent>> pushedBeforeFrame;
  std::vector<std::string> expectedTouches;
};

// A finger shows at most one edge per frame, and what follows that edge waits. Two taps pushed at
// once therefore take four frames, Began, Ended, Began, Ended, and the fifth is empty. A move
// between a press and a lift adds no frame of its own. An ended touch is listed for one frame and
// then leaves.
TEST(InputStateTouchTest, PhaseSequences) {
  const PhaseCase cases[] = {
      {"held still",
       {{Down(0)}, {}, {}, {Up(0)}, {}},
       {"0 Began", "0 Stationary", "0 Stationary", "0 Ended", ""}},
      {"moves, stops, lifts",
       {{Down(0)}, {Move(0, {5, 0})}, {}, {Up(0, {5, 0})}},
       {"0 Began", "0 Moved", "0 Stationary", "0 Ended"}},
      {"press and release between two frames", {{Down(0), Up(0)}, {}, {}}, {"0 Began", "0 Ended", ""}},
      {"press, move and release between two frames",
       {{Down(0), Move(0, {3, 3}), Up(0, {3, 3})}, {}},
       {"0 Began", "0 Ended"}},
      {"release and press again between two frames",
       {{Down(0)}, {Up(0), Down(0)}, {}, {}},
       {"0 Began", "0 Ended", "0 Began", "0 Stationary"}},
      {"two taps between two frames",
       {{Down(0), Up(0), Down(0), Up(0)}, {}, {}, {}, {}},
       {"0 Began", "0 Ended", "0 Began", "0 Ended", ""}},
      {"away and back within a frame is stationary",
       {{Down(0)}, {Move(0, {5, 5}), Move(0, {0, 0})}},
       {"0 Began", "0 Stationary"}},
      {"listed in the order fingers went down",
       {{Down(3)}, {Down(1)}, {Up(3)}, {}},
       {"3 Began", "3 Stationary 1 Began", "3 Ended 1 Stationary", "1 Stationary"}},
      {"held-back events of one finger do not hold back another",
       {{Down(0), Up(0), Down(1)}, {}},
       {"0 Began 1 Began", "0 Ended 1 Stationary"}},
      {"moves and releases of fingers that are up are dropped",
       {{Move(0, {1, 1}), Up(0)}, {Down(0)}},
       {"", "0 Began"}},
      {"a second press of a finger that is down is dropped",
       {{Down(0), Down(0)}, {}, {Up(0)}, {}},
       {"0 Began", "0 Stationary", "0 Ended", ""}},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Frames frames;
    std::vector<std::string> seen;
    for (const auto& events : c.pushedBeforeFrame) {
      for (const PointerEvent& e : events) {
        switch (e.kind) {
          case PointerEvent::Down:
            frames.state.PushPointerDown(e.finger, e.position);
            break;
          case PointerEvent::Move:
            frames.state.PushPointerMove(e.finger, e.position);
            break;
          case PointerEvent::Up:
            frames.state.PushPointerUp(e.finger, e.position);
            break;
        }
      }
      frames.Next();
      seen.push_back(frames.Touches());
    }
    // Comparing the whole sequence at once makes a failure show which frame went astray.
    EXPECT_EQ(seen, c.expectedTouches);
  }
}

TEST(InputStateTouchTest, PositionsAndDeltasFollowTheFinger) {
  Frames frames;
  // A move that arrives before the press has been shown folds into it: the touch begins at (12,
  // 10), with zero deltas because it has no earlier frame to measure from.
  frames.state.PushPointerDown(0, {10, 10});
  frames.state.PushPointerMove(0, {12, 10});
  frames.Next();
  Touch touch = frames.state.Touches().at(0);
  EXPECT_EQ(touch.position, Vector2(12, 10));
  EXPECT_EQ(touch.deltaPosition, Vector2::Zero());
  EXPECT_EQ(touch.deltaTime, 0);

  frames.Next();
  frames.state.PushPointerMove(0, {15, 14});
  frames.Next();
  touch = frames.state.Touches().at(0);
  EXPECT_EQ(touch.phase, TouchPhase::Moved);
  EXPECT_EQ(touch.deltaPosition, Vector2(3, 4));
  EXPECT_FLOAT_EQ(touch.deltaTime, 2 * kFrame);  // since it began: the still frame in between counts

  // deltaTime restarts at the frame of the last move, so this still frame reads one frame and not
  // the three since the touch began.
  frames.Next();
  touch = frames.state.Touches().at(0);
  EXPECT_EQ(touch.deltaPosition, Vector2::Zero());
  EXPECT_FLOAT_EQ(touch.deltaTime, kFrame);

  // A lift brings its own position, and that still counts as movement: from (15, 14) to (20, 14)
  // gives a delta of (5, 0) although the phase is Ended.
  frames.state.PushPointerUp(0, {20, 14});
  frames.Next();
  touch = frames.state.Touches().at(0);
  EXPECT_EQ(touch.phase, TouchPhase::Ended);
  EXPECT_EQ(touch.position, Vector2(20, 14));
  EXPECT_EQ(touch.deltaPosition, Vector2(5, 0));
}

// The move to (60, 0) follows a second press that is still waiting, so it has to wait with it.
// Applied at once it would shift the first tap, which must end at (0, 0) on frame 2. The second
// touch then begins on frame 3, already at (60, 0).
TEST(InputStateTouchTest, HeldBackPressKeepsItsLaterMoves) {
  Frames frames;
  frames.state.PushPointerDown(0, {0, 0});
  frames.state.PushPointerUp(0, {0, 0});
  frames.state.PushPointerDown(0, {50, 0});
  frames.state.PushPointerMove(0, {60, 0});
  frames.Next();
  frames.Next();
  EXPECT_EQ(frames.state.Touches().at(0).position, Vector2(0, 0));
  frames.Next();
  ASSERT_EQ(frames.Touches(), "0 Began");
  EXPECT_EQ(frames.state.Touches().at(0).position, Vector2(60, 0));
}

TEST(InputStateTouchTest, QuickRepeatTapsAtOnePlaceCountUp) {
  struct Case {
    const char* name;
    int framesBetween;
    Vector2 secondAt;
    int expectedTapCount;
  };
  // The slightly misplaced tap is about 11 units off and the far one 100. The cases lie on either
  // side of the limits without fixing their exact values.
  const Case cases[] = {
      {"quick, same place", 3, {100, 100}, 2},
      {"quick, a little off", 3, {110, 95}, 2},
      {"too late", 30, {100, 100}, 1},
      {"too far", 3, {200, 100}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frames frames;
    frames.state.PushPointerDown(0, {100, 100});
    frames.state.PushPointerUp(0, {100, 100});
    frames.Next();
    EXPECT_EQ(frames.state.Touches().at(0).tapCount, 1);
    // The first of these frames shows the lift. With 3 the new press begins three frames after it,
    // at 0.05 s, and with 30 it begins half a second after.
    for (int i = 0; i < c.framesBetween; ++i) frames.Next();
    frames.state.PushPointerDown(0, c.secondAt);
    frames.Next();
    EXPECT_EQ(frames.state.Touches().at(0).tapCount, c.expectedTapCount);
  }
}

struct KeyEvent {
  bool down;
  KeyCode key;
};

// Keys follow the same rule as touches, one edge per frame. HD- is a key held with its press edge,
// and --U is the release edge of a key no longer held. In the repeats case the third frame gets a
// repeat and a release; the repeat is dropped, so it does not push the release back a frame.
TEST(InputStateKeyTest, EdgesAcrossFrames) {
  struct Case {
    const char* name;
    std::vector<std::vector<KeyEvent>> pushedBeforeFrame;
    std::vector<std::string> expected;  // "held down up" for KeyCode::Space, one letter each
  };
  const KeyEvent press{true, KeyCode::Space}, release{false, KeyCode::Space};
  const Case cases[] = {
      {"press, hold, release", {{press}, {}, {release}, {}}, {"HD-", "H--", "--U", "---"}},
      {"press and release between two frames", {{press, release}, {}}, {"HD-", "--U"}},
      {"release and press again between two frames", {{press}, {release, press}, {}}, {"HD-", "--U", "HD-"}},
      {"repeats of a held key are no new press", {{press}, {press}, {press, release}}, {"HD-", "H--", "--U"}},
      {"release of a key that is up is dropped", {{release}, {press}}, {"---", "HD-"}},
      {"other keys do not touch it", {{{true, KeyCode::A}}, {{false, KeyCode::A}}}, {"---", "---"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frames frames;
    std::vector<std::string> seen;
    for (const auto& events : c.pushedBeforeFrame) {
      for (const KeyEvent& e : events)
        e.down ? frames.state.PushKeyDown(e.key) : frames.state.PushKeyUp(e.key);
      frames.Next();
      const InputState& s = frames.state;
      seen.push_back(std::string(s.GetKey(KeyCode::Space) ? "H" : "-") +
                     (s.GetKeyDown(KeyCode::Space) ? "D" : "-") + (s.GetKeyUp(KeyCode::Space) ? "U" : "-"));
    }
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(InputStateKeyTest, AnyKeyDownOnlyOnPressFrames) {
  Frames frames;
  frames.Next();
  EXPECT_FALSE(frames.state.AnyKeyDown());
  frames.state.PushKeyDown(KeyCode::Escape);
  frames.Next();
  EXPECT_TRUE(frames.state.AnyKeyDown());
  frames.Next();
  EXPECT_FALSE(frames.state.AnyKeyDown());
  // Mouse buttons count for AnyKeyDown too, even button 1, which makes no touch.
  frames.state.PushMouseButtonDown(1);
  frames.Next();
  EXPECT_TRUE(frames.state.AnyKeyDown());
}

// None, Count and -3 are not real keys. Pushing one must leave no press behind, and asking about
// one must answer false instead of reading outside the key range.
TEST(InputStateKeyTest, OutOfRangeKeysAreIgnored) {
  Frames frames;
  frames.state.PushKeyDown(KeyCode::None);
  frames.state.PushKeyDown(KeyCode::Count);
  frames.state.PushKeyDown(static_cast<KeyCode>(-3));
  frames.Next();
  EXPECT_FALSE(frames.state.AnyKeyDown());
  EXPECT_FALSE(frames.state.GetKey(KeyCode::Count));
  EXPECT_FALSE(frames.state.GetKey(static_cast<KeyCode>(-3)));
}

TEST(InputStateKeyTest, TextIsWhatWasTypedThisFrame) {
  Frames frames;
  frames.state.PushText("h");
  // The two bytes are one character in UTF-8. Pieces are joined in push order, and the next frame
  // starts with empty text.
  frames.state.PushText("\xc3\xa9");  // é
  frames.Next();
  EXPECT_EQ(frames.state.InputString(), "h\xc3\xa9");
  frames.Next();
  EXPECT_EQ(frames.state.InputString(), "");
}

TEST(InputStateMouseTest, LeftButtonIsFingerZeroAtTheMouse) {
  Frames frames;
  // Button events carry no position, so the finger lands where the last mouse move left the
  // pointer. The lift further down does the same and ends at (15, 20).
  frames.state.PushMouseMove({10, 20});
  frames.state.PushMouseButtonDown(0);
  frames.Next();
  EXPECT_TRUE(frames.state.GetMouseButtonDown(0));
  EXPECT_TRUE(frames.state.GetMouseButton(0));
  EXPECT_EQ(frames.Touches(), "0 Began");
  EXPECT_EQ(frames.state.Touches().at(0).position, Vector2(10, 20));

  frames.state.PushMouseMove({15, 20});
  frames.Next();
  EXPECT_EQ(frames.state.MousePosition(), Vector2(15, 20));
  EXPECT_EQ(frames.Touches(), "0 Moved");
  EXPECT_FALSE(frames.state.GetMouseButtonDown(0));

  frames.state.PushMouseButtonUp(0);
  frames.Next();
  EXPECT_TRUE(frames.state.GetMouseButtonUp(0));
  EXPECT_FALSE(frames.state.GetMouseButton(0));
  EXPECT_EQ(frames.Touches(), "0 Ended");
  EXPECT_EQ(frames.state.Touches().at(0).position, Vector2(15, 20));
  frames.Next();
  EXPECT_EQ(frames.Touches(), "");
}

// The button and its finger split the click alike: button down with Began on the first frame,
// button up with Ended on the second.
TEST(InputStateMouseTest, ClickBetweenTwoFramesShowsBothEdges) {
  Frames frames;
  frames.state.PushMouseButtonDown(0);
  frames.state.PushMouseButtonUp(0);
  frames.Next();
  EXPECT_TRUE(frames.state.GetMouseButtonDown(0));
  EXPECT_EQ(frames.Touches(), "0 Began");
  frames.Next();
  EXPECT_TRUE(frames.state.GetMouseButtonUp(0));
  EXPECT_EQ(frames.Touches(), "0 Ended");
}

// Turning the setting off takes away the touch, while the button itself goes on reporting its
// edges.
TEST(InputStateMouseTest, OnlyTheLeftButtonAndOnlyWhenMouseAsTouchIsOn) {
  Frames frames;
  frames.state.PushMouseButtonDown(1);
  frames.Next();
  EXPECT_TRUE(frames.state.GetMouseButton(1));
  EXPECT_EQ(frames.Touches(), "");

  frames.state.SetMouseAsTouch(false);
  frames.state.PushMouseButtonDown(0);
  frames.Next();
  EXPECT_TRUE(frames.state.GetMouseButtonDown(0));
  EXPECT_EQ(frames.Touches(), "");
}

// The lift depends on whether the press made a finger, not on the setting at release. Otherwise
// finger 0 would stay down after the button came up.
TEST(InputStateMouseTest, TurningMouseAsTouchOffWhileHeldStillLiftsTheFinger) {
  Frames frames;
  frames.state.PushMouseButtonDown(0);
  frames.Next();
  frames.state.SetMouseAsTouch(false);
  frames.state.PushMouseButtonUp(0);
  frames.Next();
  EXPECT_EQ(frames.Touches(), "0 Ended");
}

// The mouse and a pointer numbered 0 share one finger id, so the mouse may move or lift that
// finger only if its own press put it down. Here the pointer holds it, and the mouse's press, move
// to (50, 50) and release must leave it at (1, 1).
TEST(InputStateMouseTest, DoesNotDriveAFingerZeroItDidNotPress) {
  for (bool mouseWasCancelled : {false, true}) {
    SCOPED_TRACE(mouseWasCancelled ? "after a cancel took its finger" : "finger already down");
    Frames frames;
    if (mouseWasCancelled) {
      frames.state.PushMouseButtonDown(0);
      frames.state.PushCancelAll();
    }
    frames.state.PushPointerDown(0, {1, 1});
    frames.state.PushMouseButtonDown(0);
    frames.state.PushMouseMove({50, 50});
    frames.state.PushMouseButtonUp(0);
    // The cancel case needs all four frames: Began, Canceled, Began for the pointer, then
    // Stationary. Without the cancel the finger has been still since frame 2.
    for (int i = 0; i < 4; ++i) frames.Next();
    EXPECT_EQ(frames.Touches(), "0 Stationary");
    EXPECT_EQ(frames.state.Touches().at(0).position, Vector2(1, 1));
  }
}

TEST(InputStateMouseTest, ButtonsOutOfRangeAreIgnored) {
  Frames frames;
  frames.state.PushMouseButtonDown(-1);
  // Button numbers start at 0, so the count itself is the first one past the end.
  frames.state.PushMouseButtonDown(InputState::kMouseButtonCount);
  frames.Next();
  EXPECT_FALSE(frames.state.AnyKeyDown());
  EXPECT_FALSE(frames.state.GetMouseButton(-1));
  EXPECT_FALSE(frames.state.GetMouseButton(InputState::kMouseButtonCount));
}

// Gives the lanes separate tap points, x at 50, 150, 250 and 350 with y at 80, so that the
// position of a touch tells which lane a key pressed.
class InputStateLaneKeyTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int lane = 0; lane < LaneKeyBinding::kLaneCount; ++lane) {
      ASSERT_TRUE(frames.state.LaneKeys().SetLaneTapPoint(lane, {100.0f * lane + 50, 80}).Ok());
    }
  }
  Frames frames;
};

// D and LeftArrow share lane 0 and its tap point but have fingers of their own, 100 and 104, so
// lifting D leaves the arrow's touch down. The touches are listed in press order, not by lane or
// finger.
TEST_F(InputStateLaneKeyTest, LetterAndArrowKeysPressTheirLanesTogether) {
  frames.state.PushKeyDown(KeyCode::D);
  frames.state.PushKeyDown(KeyCode::LeftArrow);
  frames.state.PushKeyDown(KeyCode::K);
  frames.state.PushKeyDown(KeyCode::UpArrow);
  frames.Next();
  ASSERT_EQ(frames.Touches(), "100 Began 104 Began 103 Began 106 Began");
  const std::vector<Touch>& touches = frames.state.Touches();
  EXPECT_EQ(touches[0].position, Vector2(50, 80));
  EXPECT_EQ(touches[1].position, Vector2(50, 80));
  EXPECT_EQ(touches[2].position, Vector2(350, 80));
  EXPECT_EQ(touches[3].position, Vector2(250, 80));
  EXPECT_TRUE(frames.state.GetKeyDown(KeyCode::D));  // still a key as well

  frames.state.PushKeyUp(KeyCode::D);
  frames.Next();
  EXPECT_EQ(frames.Touches(), "100 Ended 104 Stationary 103 Stationary 106 Stationary");
}

// Letter keys take finger 100 plus the lane and arrows 104 plus the lane: K on lane 3 is 103 and
// RightArrow is 107.
TEST_F(InputStateLaneKeyTest, EveryLaneKeyMapsToItsLaneAndFinger) {
  struct Case {
    KeyCode key;
    int lane, fingerId;
  };
  const Case cases[] = {
      {KeyCode::D, 0, 100},       {KeyCode::F, 1, 101},          {KeyCode::J, 2, 102},
      {KeyCode::K, 3, 103},       {KeyCode::LeftArrow, 0, 104},  {KeyCode::DownArrow, 1, 105},
      {KeyCode::UpArrow, 2, 106}, {KeyCode::RightArrow, 3, 107},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KeyCodeName(c.key));
    const auto lane = LaneKeyBinding::Lookup(c.key);
    ASSERT_TRUE(lane.has_value());
    EXPECT_EQ(lane->lane, c.lane);
    EXPECT_EQ(lane->fingerId, c.fingerId);
  }
  EXPECT_FALSE(LaneKeyBinding::Lookup(KeyCode::Space).has_value());
}

// The finger numbers keep their pattern while the letters shift: D goes from lane 0 to lane 2, and
// so from finger 100 to 102. The boards get different heights, y 20 and y 300, so a touch shows
// which one its key hit; UpArrow lands at (20, 300).
TEST_F(InputStateLaneKeyTest, TheTwoBoardLayoutPutsASDFOnTheLowerBoardAndTheArrowsOnTheUpper) {
  struct Case {
    KeyCode key;
    int lane, fingerId, board;
  };
  const Case cases[] = {
      {KeyCode::A, 0, 100, 0},       {KeyCode::S, 1, 101, 0},          {KeyCode::D, 2, 102, 0},
      {KeyCode::F, 3, 103, 0},       {KeyCode::LeftArrow, 0, 104, 1},  {KeyCode::DownArrow, 1, 105, 1},
      {KeyCode::UpArrow, 2, 106, 1}, {KeyCode::RightArrow, 3, 107, 1},
  };
  LaneKeyBinding& keys = frames.state.LaneKeys();
  keys.SetLayout(LaneKeyLayout::kTwoBoards);
  for (int lane = 0; lane < LaneKeyBinding::kLaneCount; ++lane) {
    ASSERT_TRUE(keys.SetLaneTapPoint(lane, {10.0f * lane, 20}, 0).Ok());
    ASSERT_TRUE(keys.SetLaneTapPoint(lane, {10.0f * lane, 300}, 1).Ok());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(KeyCodeName(c.key));
    const auto lane = keys.Find(c.key);
    ASSERT_TRUE(lane.has_value());
    EXPECT_EQ(lane->lane, c.lane);
    EXPECT_EQ(lane->fingerId, c.fingerId);
    EXPECT_EQ(lane->board, c.board);
    frames.state.PushKeyDown(c.key);
    frames.Next();
    ASSERT_EQ(frames.state.Touches().size(), 1u);
    EXPECT_EQ(frames.state.Touches()[0].fingerId, c.fingerId);
    EXPECT_EQ(frames.state.Touches()[0].position, Vector2(10.0f * c.lane, c.board == 0 ? 20 : 300));
    frames.state.PushKeyUp(c.key);
    // The first of these frames shows the lift and the second drops the touch, so the next key
    // starts from an empty list and the size check of 1 holds.
    frames.Next();
    frames.Next();
  }
  EXPECT_FALSE(keys.Find(KeyCode::J).has_value()) << "J and K play nothing on two boards";
  // The one-board layout is back to D F J K.
  keys.SetLayout(LaneKeyLayout::kOneBoard);
  EXPECT_EQ(keys.Find(KeyCode::D)->lane, 0);
  EXPECT_FALSE(keys.Find(KeyCode::A).has_value());
}

// On two boards D stands for finger 102, so looking the key up afresh at its release would miss
// finger 100 and leave it held. The lift has to go to the finger chosen at the press.
TEST_F(InputStateLaneKeyTest, AKeyHeldAcrossALayoutChangeLiftsTheFingerItPressed) {
  frames.state.PushKeyDown(KeyCode::D);  // lane 0, finger 100, on one board
  frames.Next();
  frames.state.LaneKeys().SetLayout(LaneKeyLayout::kTwoBoards);
  frames.state.PushKeyUp(KeyCode::D);
  frames.Next();
  EXPECT_EQ(frames.Touches(), "100 Ended");
}

// The two values sit just outside the range, one at each end. Reading such a board back gives
// zero, not the (1, 1) that was refused.
TEST_F(InputStateLaneKeyTest, TapPointsOfBoardsThatDoNotExistAreRefused) {
  for (int board : {-1, LaneKeyBinding::kBoardCount}) {
    EXPECT_FALSE(frames.state.LaneKeys().SetLaneTapPoint(0, {1, 1}, board).Ok());
    EXPECT_EQ(frames.state.LaneKeys().LaneTapPoint(0, board), Vector2::Zero());
  }
}

// A lane key's finger follows the same rule as a real one: a press and release pushed together
// still take two frames.
TEST_F(InputStateLaneKeyTest, QuickLaneKeyTapIsNotLost) {
  frames.state.PushKeyDown(KeyCode::J);
  frames.state.PushKeyUp(KeyCode::J);
  frames.Next();
  EXPECT_EQ(frames.Touches(), "102 Began");
  frames.Next();
  EXPECT_EQ(frames.Touches(), "102 Ended");
}

// With the binding off, F makes no touch but still reports its own press edge.
TEST_F(InputStateLaneKeyTest, TurnedOffKeysAreOnlyKeys) {
  frames.state.LaneKeys().SetEnabled(false);
  frames.state.PushKeyDown(KeyCode::F);
  frames.Next();
  EXPECT_TRUE(frames.state.GetKeyDown(KeyCode::F));
  EXPECT_EQ(frames.Touches(), "");
}

// As with the mouse, what counts is the state at the press: the finger that F put down is lifted
// although the binding is off by then.
TEST_F(InputStateLaneKeyTest, TurningOffWhileHeldStillLiftsOnRelease) {
  frames.state.PushKeyDown(KeyCode::F);
  frames.Next();
  frames.state.LaneKeys().SetEnabled(false);
  frames.state.PushKeyUp(KeyCode::F);
  frames.Next();
  EXPECT_EQ(frames.Touches(), "101 Ended");
}

TEST_F(InputStateLaneKeyTest, TapPointsOfLanesThatDoNotExistAreRefused) {
  for (int lane : {-1, LaneKeyBinding::kLaneCount}) {
    const Status status = frames.state.LaneKeys().SetLaneTapPoint(lane, {1, 1});
    ASSERT_FALSE(status.Ok());
    // The message has to name the refused lane, so that a caller setting several can tell which
    // one failed.
    EXPECT_NE(status.ErrorMessage().find("lane " + std::to_string(lane)), std::string::npos);
    EXPECT_EQ(frames.state.LaneKeys().LaneTapPoint(lane), Vector2::Zero());
  }
}

TEST(InputStateCancelTest, CancelsTouchesAndReleasesEverythingHeld) {
  Frames frames;
  frames.state.PushPointerDown(7, {1, 1});
  frames.state.PushKeyDown(KeyCode::D);
  frames.state.PushKeyDown(KeyCode::LeftShift);
  frames.state.PushMouseButtonDown(0);
  frames.Next();
  ASSERT_EQ(frames.Touches(), "7 Began 100 Began 0 Began");

  // One cancel ends everything in a single frame: touches become Canceled and not Ended, while
  // keys and buttons get their ordinary up edge without a release being pushed.
  frames.state.PushCancelAll();
  frames.Next();
  EXPECT_EQ(frames.Touches(), "7 Canceled 100 Canceled 0 Canceled");
  EXPECT_TRUE(frames.state.GetKeyUp(KeyCode::D));
  EXPECT_TRUE(frames.state.GetKeyUp(KeyCode::LeftShift));
  EXPECT_FALSE(frames.state.GetKey(KeyCode::LeftShift));
  EXPECT_TRUE(frames.state.GetMouseButtonUp(0));

  // The backend's late releases after focus came back change nothing.
  frames.state.PushKeyUp(KeyCode::D);
  frames.state.PushMouseButtonUp(0);
  frames.state.PushPointerUp(7, {1, 1});
  frames.Next();
  EXPECT_EQ(frames.Touches(), "");
  EXPECT_FALSE(frames.state.GetKeyUp(KeyCode::D));
  EXPECT_FALSE(frames.state.GetMouseButtonUp(0));
}

// A cancel waits its turn like a lift. A press pushed before it shows as Began first and Canceled
// a frame later, and a press pushed after it waits for the third frame. With nothing held the
// cancel uses up no frame, so the press that follows shows at once.
TEST(InputStateCancelTest, OrdersWithPressesBetweenTheSameFrames) {
  struct Case {
    const char* name;
    bool pressBeforeCancel, pressAfterCancel;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"press then cancel", true, false, {"0 Began", "0 Canceled", ""}},
      {"press, cancel, press", true, true, {"0 Began", "0 Canceled", "0 Began"}},
      {"cancel with nothing held, then press", false, true, {"0 Began", "0 Stationary", "0 Stationary"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frames frames;
    if (c.pressBeforeCancel) frames.state.PushPointerDown(0, {});
    frames.state.PushCancelAll();
    if (c.pressAfterCancel) frames.state.PushPointerDown(0, {});
    std::vector<std::string> seen;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      frames.Next();
      seen.push_back(frames.Touches());
    }
    EXPECT_EQ(seen, c.expected);
  }
}

}  // namespace
}  // namespace engine
