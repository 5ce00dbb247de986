// Touch routing of the gameplay controller: scripted touch and mouse frames over hand-placed notes.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/lucky/lucky_item_manager.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/lucky/lucky_test_support.h"

namespace tapline::testing {
namespace {

// Feeds scripted pointer events into the global input state and checks how the controller routes
// them to notes, blockers, lucky items or a wrong press. Events are pushed first and take effect
// when a frame runs, through Step or, in the parameterised test, through BeginFrame and
// HandleTouch. Results are read from the notes' touched and ended flags, missCount, the last lane
// stored for a finger and the blocker lists. Pointer positions use the same numbers as the lanes
// and world heights, and the default of -1 lies where presses count.
constexpr float kPressY = -1;  // below the press line (world y 0)

class TouchRouting : public HeldPlay {
 protected:
  // Input is global, so a finger left down by one test would still press in the next; it is reset
  // on both sides of each test.
  TouchRouting() { engine::Input::Reset(); }
  ~TouchRouting() override { engine::Input::Reset(); }

  static engine::InputState& In() { return engine::Input::State(); }
  static engine::Vector2 At(int lane, float y = kPressY) { return {kLaneX[static_cast<size_t>(lane)], y}; }

  // Press and release go into separate frames, so the controller gets a frame with the finger down
  // before it sees the lift.
  void Tap(int finger, engine::Vector2 at) {
    In().PushPointerDown(finger, at);
    Step();
    In().PushPointerUp(finger, at);
    Step();
  }

  // The size is the full extent around the center: center (0, -1) with size (2, 2) covers x from
  // -1 to 1 and y from -2 to 0.
  engine::BoxCollider2D* Blocker(engine::Vector2 center, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create("Blocker");
    object->GetTransform()->SetPosition({center.x, center.y, 0});
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(size);
    return collider;
  }
};

// A lone press, the notes around it and what it should cost.
struct PressCase {
  // Becomes the suffix of the generated test's name, so it must be unique among the cases and hold
  // no spaces.
  std::string name;
  float pressY;
  bool noteOnLine;       // a player note of lane 1 on the perfect line
  bool noteElsewhere;    // a player note of lane 3 on screen, far from the line
  bool passedUntouched;  // an untouched player note of lane 0 past the miss line
  bool hit;
  // The expected rise of missCount caused by the press, not its total.
  int misses;
};

class TouchPresses : public TouchRouting, public ::testing::WithParamInterface<PressCase> {};

TEST_P(TouchPresses, APressHitsTheNoteOnTheLineOrCountsAsAWrongPress) {
  const PressCase& c = GetParam();
  BoxBase* onLine = c.noteOnLine ? NoteAt(1, 0) : nullptr;
  if (c.noteElsewhere) NoteAt(3, -3);
  if (c.passedUntouched) {
    BoxBase* passed = NoteAt(0, 0);
    // Past the miss line, and left there by its own miss handling until the press is routed.
    passed->GetTransform()->SetPosition({kLaneX[0], kPerfectY - 3, 0});
    // boxPosition is a field of its own beside the transform, so both are set by hand; no frame
    // runs before the press that could bring them together.
    passed->boxPosition = passed->GetTransform()->Position();
    ASSERT_TRUE(controller_->IsBoxPassTouchArea(passed));
  }
  const int missesBefore = controller_->missCount;
  In().PushPointerDown(7, {kLaneX[1], c.pressY});
  // Calling the routing directly instead of Step keeps the notes where they were placed and keeps
  // the passed note's own miss out of the count.
  engine::Input::BeginFrame();
  controller_->HandleTouch();
  if (onLine) {
    EXPECT_EQ(onLine->isTouched, c.hit);
  }
  EXPECT_EQ(controller_->missCount - missesBefore, c.misses);
}

// The third and fourth cases differ only in the passed note, which turns one miss into none. The
// last has no note on screen at all, and there an empty lane costs nothing either. The first two
// place the limit: height 0 still presses, 0.5 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPresses,
    ::testing::Values(
        PressCase{"AboveHeightZeroNeitherHitsNorMisses", 0.5f, true, true, false, false, 0},
        PressCase{"AtHeightZeroHits", 0, true, true, false, true, 0},
        PressCase{"EmptyLaneWithANoteOnScreenIsAWrongPress", kPressY, false, true, false, false, 1},
        PressCase{"WrongPressWithAPassedUntouchedNoteDoesNothing", kPressY, false, true, true, false, 0},
        PressCase{"EmptyScreenOnlyAnimates", kPressY, false, false, false, false, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(TouchRouting, ASlideOverAnEmptyLineOnlyAnimatesAndASlideOntoANoteHitsIt) {
  NoteAt(3, -3);
  In().PushPointerDown(2, At(1));
  Step();
  EXPECT_EQ(controller_->missCount, 1);  // the press itself was wrong
  In().PushPointerMove(2, At(2));
  Step();
  Step();  // staying in the lane does nothing more
  EXPECT_EQ(controller_->missCount, 1);
  // The index is the finger id and the value the lane: finger 2 went from lane 1 to lane 2.
  EXPECT_EQ(controller_->lastLaneOfFinger[2], 2);

  BoxBase* note = NoteAt(0, 0);
  // The finger was never lifted, so the hit comes from the change of lane alone.
  In().PushPointerMove(2, At(0));
  Step();
  EXPECT_TRUE(note->isTouched);
  EXPECT_EQ(controller_->missCount, 1);
}

TEST_F(TouchRouting, OfTwoCandidatesThePriorityThenTheLowerOneIsHit) {
  // Both notes lie 0.4 from the line, so distance cannot decide between them.
  BoxBase* lower = NoteAt(2, 0.4f);
  BoxBase* upper = NoteAt(2, -0.4f);
  Tap(1, At(2));
  EXPECT_TRUE(lower->isTouched);
  EXPECT_FALSE(upper->isTouched);

  BoxBase* low = NoteAt(1, 0.4f);
  BoxBase* preferred = NoteAt(1, -0.4f);
  // The smaller value wins: one less than the other note's is enough to overrule the position.
  preferred->priorityCheckTouch = low->priorityCheckTouch - 1;
  Tap(1, At(1));
  EXPECT_TRUE(preferred->isTouched);
  EXPECT_FALSE(low->isTouched);
}

TEST_F(TouchRouting, AnExactNoteIsHitOnlyWithTheLineInsideItsBody) {
  for (const bool exact : {false, true}) {
    BoxBase* note = NoteAt(0, 1.0f);  // outside the exact body (0.8), inside the lenient reach (1.5)
    note->isMustTouchExactly = exact;
    Tap(3, At(0));
    EXPECT_EQ(note->isTouched, !exact) << exact;
    // Clears the note of this round, which would otherwise be a second candidate in the next one.
    controller_->ClearNotePools(false);
  }
}

TEST_F(TouchRouting, TwoFingersOnALongNoteKeepItHeldUntilBothLift) {
  // The length of 4 keeps the note running through all the frames below, so an end can only come
  // from the fingers.
  BoxBase* note = NoteAt(1, 0, 4);
  In().PushPointerDown(0, At(1));
  Step();
  ASSERT_TRUE(note->isTouched);
  In().PushPointerDown(1, At(1));
  Step();
  Step();
  In().PushPointerUp(0, At(1));
  Step();
  Step();
  EXPECT_FALSE(note->isTouchEnded);
  In().PushPointerUp(1, At(1));
  Step();
  Step();
  EXPECT_TRUE(note->isTouchEnded);
}

TEST_F(TouchRouting, AHeldLongNoteStaysHeldAboveThePressLine) {
  BoxBase* note = NoteAt(2, 0, 4);
  In().PushPointerDown(4, At(2));
  Step();
  // Height 3 is above the limit at which a new press would be ignored; the limit applies to
  // starting a touch, not to holding one.
  In().PushPointerMove(4, At(2, 3));
  Step();
  Step();
  EXPECT_FALSE(note->isTouchEnded);
  EXPECT_EQ(controller_->missCount, 0);
}

TEST_F(TouchRouting, ABlockerStopsPressesStrictlyInsideAndLastsForTheGesture) {
  struct Case {
    float x;
    bool blocked;
  };
  // The blocker spans x from -1 to 1, over part of lane 2's column.
  for (const Case c : {Case{0.5f, true}, Case{1, false}}) {
    // At x 0.5 the press is inside the blocker and the note stays untouched. At x 1 it is exactly
    // on the edge, which does not block, and the note is hit.
    BoxBase* note = NoteAt(2, 0);
    engine::BoxCollider2D* blocker = Blocker({0, kPressY}, {2, 2});
    controller_->PushObjectPreventTouchDown(blocker);
    // The second push of the same collider must leave a single entry.
    controller_->PushObjectPreventTouchDown(blocker);
    EXPECT_EQ(controller_->touchDownBlockers.size(), 1u);
    In().PushPointerDown(5, {c.x, kPressY});
    Step();
    EXPECT_EQ(note->isTouched, !c.blocked) << c.x;
    EXPECT_EQ(controller_->touchDownBlockers.size(), 1u) << "kept while a touch presses";
    In().PushPointerUp(5, {c.x, kPressY});
    Step();
    EXPECT_TRUE(controller_->touchDownBlockers.empty()) << "dropped after the gesture";
    controller_->ClearNotePools(false);
  }
  engine::BoxCollider2D* blocker = Blocker({0, 0}, {1, 1});
  controller_->PushObjectPreventTouchUp(blocker);
  controller_->RemoveObjectPreventTouchUp(blocker);
  EXPECT_TRUE(controller_->touchUpBlockers.empty());
}

TEST_F(TouchRouting, BotPlayIgnoresEveryTouch) {
  // The level controller is reached through a static pointer, so one is created only if none
  // exists yet. For the same reason the bot flag is put back at the end.
  if (!LevelController::ins) engine::GameObject::Create("Level")->AddComponent<LevelController>();
  LevelController* level = LevelController::ins.Get();
  ASSERT_NE(level, nullptr);
  level->isBotPlay = true;
  NoteAt(3, -3);  // the bot hits notes itself; a press on an empty lane is not even a wrong press
  Tap(0, At(1));
  Tap(0, At(2));
  EXPECT_EQ(controller_->missCount, 0);
  level->isBotPlay = false;
}

TEST_F(TouchRouting, AnyFingerIdPressesAndSlidesWithoutGrowingTheTableWithoutBound) {
  // The ids run from the first slot to the largest int, which cannot have a slot of its own in a
  // bounded table but still has to press and slide.
  for (const int finger : {0, 19, 20, 250, std::numeric_limits<int>::max()}) {
    BoxBase* note = NoteAt(1, 0);
    In().PushPointerDown(finger, At(2));
    Step();
    // The press began in lane 2, where there is no note, so only the slide into lane 1 can produce
    // the hit.
    In().PushPointerMove(finger, At(1));
    Step();
    EXPECT_TRUE(note->isTouched) << finger;
    In().PushPointerUp(finger, At(1));
    Step();
    controller_->ClearNotePools(false);
  }
  EXPECT_EQ(controller_->lastLaneOfFinger[250], 1);
  EXPECT_LE(controller_->lastLaneOfFinger.size(), static_cast<size_t>(GameController::kMaxFingerSlots));
}

TEST_F(TouchRouting, TheMouseWithoutTouchInputPressesHoldsAndReleases) {
  // Turns off the emulation that presents the mouse as a finger, so the controller has to read the
  // mouse itself.
  In().SetMouseAsTouch(false);
  ASSERT_FALSE(engine::Input::TouchSupported());
  BoxBase* note = NoteAt(1, 0, 4);
  // Keeps a note on screen for the whole test; without one, the press on an empty lane further
  // down would not count as a miss.
  NoteAt(3, -3);
  In().PushMouseMove(At(1));
  In().PushMouseButtonDown(0);
  Step();
  ASSERT_TRUE(note->isTouched);
  Step();
  EXPECT_FALSE(note->isTouchEnded);  // held
  In().PushMouseButtonUp(0);
  Step();
  Step();
  EXPECT_TRUE(note->isTouchEnded);

  // An empty lane is a wrong press; inside a blocker the press stops and the blocker stays.
  In().PushMouseMove(At(2));
  In().PushMouseButtonDown(0);
  Step();
  EXPECT_EQ(controller_->missCount, 1);
  // The mouse shares the finger table and uses slot 0.
  EXPECT_EQ(controller_->lastLaneOfFinger[0], 2);
  In().PushMouseButtonUp(0);
  Step();
  controller_->PushObjectPreventTouchDown(Blocker(At(0), {1, 1}));
  In().PushMouseMove(At(0));
  In().PushMouseButtonDown(0);
  Step();
  // Lane 0 is empty too, so without the blocker this press would have raised the count to 2.
  EXPECT_EQ(controller_->missCount, 1);
  EXPECT_EQ(controller_->touchDownBlockers.size(), 1u);
  // Up outside the up-blockers: both lists are emptied.
  In().PushMouseMove(At(2));
  In().PushMouseButtonUp(0);
  Step();
  EXPECT_TRUE(controller_->touchDownBlockers.empty());
}

TEST_F(TouchRouting, ALuckyItemUnderTheLineTakesThePressBeforeAWrongPress) {
  // With a note on screen an empty lane does cost a miss, so a count of 0 after the first tap
  // shows that the item took the press.
  NoteAt(3, -3);
  LuckyItemManager* lucky = MakeLuckyItemManager();
  LuckyItemController* stars = AddLuckyKind(*lucky, LuckyItemType::DerodEded);
  lucky->GenerateLuckyItem(LuckyItemType::DerodEded);
  LuckyItem* item = NewestItem(*stars);
  // Well above the line: the press on the line is tested at the perfect line's height, not its own.
  item->GetTransform()->SetPosition({kLaneX[2], kPerfectY + 1.5f, 0});
  item->offsetTouchX = 0.3f;
  Tap(0, At(2));
  EXPECT_TRUE(item->isActivated);
  EXPECT_EQ(controller_->missCount, 0);
  // The second tap is the same as the first, and now it costs a miss: only the item had prevented
  // it before.
  item->isStarted = false;  // the falling star stops being touchable once taken
  Tap(0, At(2));
  EXPECT_EQ(controller_->missCount, 1);
}

TEST_F(TouchRouting, TheLineTestsPlaceANoteAgainstThePerfectTopAndBottomLines) {
  BoxBase* note = NoteAt(0, 0);
  struct Case {
    float y;
    bool touchLine, overLine, enterBottom, enterTop;
  };
  // Half the height of the band around the perfect line. Both ends belong to the band, and at the
  // lower end a note counts as touching the line and as over it at once; 0.01 further down it is
  // only over it.
  const float o = GameConfig::OFFSET_BOX_TOUCHED;
  for (const Case c :
       {Case{kPerfectY + o, true, false, false, true}, Case{kPerfectY - o, true, true, false, true},
        Case{kPerfectY - o - 0.01f, false, true, false, true}, Case{kBottomY, false, true, true, true},
        Case{kTopY + 1, false, false, false, false}}) {
    // Only boxPosition is changed and the transform stays put, so the line tests have to work from
    // boxPosition.
    note->boxPosition = {kLaneX[0], c.y, 0};
    EXPECT_EQ(controller_->IsBoxTouchLine(note), c.touchLine) << c.y;
    EXPECT_EQ(controller_->IsBoxOverLine(note, 1), c.overLine) << c.y;
    EXPECT_EQ(controller_->isTriggerEnterBottom1(note), c.enterBottom) << c.y;
    EXPECT_EQ(controller_->isTriggerEnterTop(note), c.enterTop) << c.y;
  }
  // The height 7 is replaced by the line's, while x and z pass through.
  EXPECT_EQ(controller_->GetPerfectLinePoint({1, 7, 2}), engine::Vector3(1, kPerfectY, 2));
}

TEST_F(TouchRouting, APassedLongNoteIsLoggedPlainlyAndAShortOneOnlyThroughTheDebugLogger) {
  PlayerDataStore::IsDebugMode = false;
  for (const float length : {0.0f, 0.5f}) {
    // A new capture for each length, so a message logged in one round cannot satisfy the check in
    // the other.
    engine::LogCapture log;
    BoxBase* note = NoteAt(0, 0, length);
    note->boxPosition = {kLaneX[0], kPerfectY - 8, 0};
    EXPECT_TRUE(controller_->HasPassedUntouchedNote(false));
    // The passed note is reported for both lengths, but with debug mode off only the one of length
    // 0.5 leaves this text in the log.
    EXPECT_EQ(log.Contains("have box miss press"), length > 0) << length;
    controller_->ClearNotePools(false);
  }
}

TEST_F(TouchRouting, TouchesAtNonFinitePositionsAreHarmless) {
  NoteAt(1, 0);
  const float inf = std::numeric_limits<float>::infinity();
  // NaN fails every ordered comparison and infinity lies beyond every lane, so range checks and
  // the lane lookup meet values they cannot place.
  for (const engine::Vector2 at : {engine::Vector2(std::nanf(""), kPressY), engine::Vector2(inf, -inf),
                                   engine::Vector2(-inf, std::nanf(""))})
    Tap(9, at);
  // Nothing is compared: the test passes if all three taps run to their end.
  SUCCEED();
}

}  // namespace
}  // namespace tapline::testing
