// The shooting controller: which notes the sight hits (the strict and the wide test), what a held trigger
// shoots, holds and releases frame by frame, the lift, and the mode's coin table.
#include "game/modes/shooting/shotting_game_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/gameplay/notes/box_base.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/modes/shooting/gun_fixture.h"

namespace tapline::testing {
namespace {

constexpr float kLineY = -2.2f;  // GameConfig::SHOTTING_GAME_LINE_POS_Y
// The press need not be over a lane: the sight moves by the drag from this point, not to it.
constexpr float kPressX = 270, kPressY = 900;

// Handed to HeldPlay as the way to make its controller, which is what makes the downcast in the
// fixture's constructor valid.
GameController* AddShooting(engine::GameObject& object) {
  return object.AddComponent<ShottingGameController>();
}

// Plays the mode by hand: a test aims the sight, places notes around it, queues pointer events and
// steps frames so that the controller reads them. Input state is global, so it is reset on both
// sides of each test.
class ShootingPlay : public HeldPlay {
 protected:
  ShootingPlay() : HeldPlay(AddShooting) {
    engine::Input::Reset();
    shooting_ = static_cast<ShottingGameController*>(controller_);
    gun_ = MakeTestGun();
    gun_->gunSightTrans->SetPosition({0, kLineY, 0});
    shooting_->gun = gun_;
    Step();
  }
  ~ShootingPlay() override { engine::Input::Reset(); }

  // Before the press: puts the sight there. While the trigger is held the drag decides, so DragTo.
  void AimAt(float x) {
    engine::Transform* sight = gun_->gunSightTrans.Get();
    sight->SetLocalPosition({x, sight->LocalPosition().y, 0});
  }
  // Solves the gun's drag rule for the pointer: half a screen width sweeps the whole range, so a
  // distance costs width / (2 x range) pixels per unit. With the range of 6.4 and a 540 pixel
  // screen, 1.6 units take 1.6 x 540 / 12.8 = 67.5 pixels. Call it only after Hold, because the
  // press sets the start values it reads.
  void DragTo(float x) {
    const float range = gun_->sightMaxX - gun_->sightMinX;
    const float width = static_cast<float>(engine::Screen::Width());
    engine::Input::State().PushMouseMove(
        {gun_->dragStartX + (x - gun_->sightStartX) * width / (2 * range), kPressY});
    Step();
  }
  // A note of `lane` whose bottom stands `above` over the sight's height (long for a length above 0).
  BoxBase* NoteAbove(int lane, float above, float length = 0, bool player = true) {
    // The record is held by a unique pointer, so the address given to SpawnNote stays valid while
    // later notes are added.
    records_.push_back(std::make_unique<BoxBaseData>());
    records_.back()->note_id = lane;
    records_.back()->mustHitSection = player;
    // A long note is as tall as the distance travelled during its length, and no note is smaller
    // than the default box.
    const float size = std::max(GameConfig::DEFAULT_BOX_SIZE, length * controller_->boxSpeed);
    BoxBase* note =
        controller_->SpawnNote(records_.back().get(), 0, length, size, player, lane, player, "", 0);
    Place(note, kLaneX[static_cast<size_t>(lane)], kLineY + above);
    return note;
  }
  // Sets the transform and `boxPosition` together: the hit tests read the latter, so moving the
  // transform alone would leave them with the old place.
  void Place(BoxBase* note, float x, float y) {
    note->GetTransform()->SetPosition({x, y, 0});
    note->boxPosition = note->GetTransform()->Position();
  }
  // The move is queued before the button, so the drag starts at the press point. The button stays
  // down over later frames until Lift.
  void Hold() {
    engine::Input::State().PushMouseMove({kPressX, kPressY});
    engine::Input::State().PushMouseButtonDown(0);
    Step();
  }
  void Lift() {
    engine::Input::State().PushMouseButtonUp(0);
    Step();
  }

  ShottingGameController* shooting_ = nullptr;
  GunController* gun_ = nullptr;
};

// A bare note where the hit tests read it, for the geometry alone.
struct ProbeNote {
  ProbeNote() : note(engine::GameObject::Create("Probe")->AddComponent<BoxBase>()) {}
  BoxBase* At(float x, float y, float sizeY) {
    note->boxPosition = {x, y, 0};
    note->sizeY = sizeY;
    return note;
  }
  BoxBase* note;
};

// Sideways the limit of 0.8 is exclusive: 0.79 hits and 0.8 does not. A note's bottom may stand up
// to 0.8 above the sight, and below it the reach is the note's own height, so one of height 3
// still counts at -3.0 but not at -3.01. The last case shows a floor: a note only 0.1 high still
// counts at -0.8.
TEST_F(ShootingPlay, TheStrictTestSpansTheLaneWidthAndTheNoteHeight) {
  ProbeNote probe;
  // Sight at (0, -2.2): the note at (dx, -2.2 + dy) with its height.
  struct Case {
    float dx, dy, sizeY;
    bool under;
  } const cases[] = {
      {0, 0, 0.8f, true},     {0.79f, 0, 0.8f, true},   {-0.79f, 0, 0.8f, true}, {0.8f, 0, 0.8f, false},
      {0, 0.8f, 0.8f, true},  {0, 0.81f, 0.8f, false},  {0, -0.8f, 0.8f, true},  {0, -0.81f, 0.8f, false},
      {0, -3.0f, 3.0f, true}, {0, -3.01f, 3.0f, false}, {0, -0.8f, 0.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy << ", " << c.sizeY);
    EXPECT_EQ(shooting_->IsNoteUnderSight(probe.At(c.dx, kLineY + c.dy, c.sizeY)), c.under);
  }
}

// The margin is 0.3 at the default speed, grows in proportion and stops at 1. Ten times the
// default speed would give 3 and is cut to 1.
TEST_F(ShootingPlay, TheWideTestAddsAMarginThatGrowsWithTheSpeed) {
  struct Speed {
    float speed, margin;
  } const speeds[] = {{0, 0},
                      {GameConfig::DEFAULT_BOX_SPEED, 0.3f},
                      {GameConfig::DEFAULT_BOX_SPEED / 0.3f, 1},
                      {GameConfig::DEFAULT_BOX_SPEED * 10, 1}};
  for (const Speed& s : speeds) {
    controller_->boxSpeed = s.speed;
    EXPECT_NEAR(shooting_->SightMargin(), s.margin, 1e-5) << s.speed;
  }
  // At this speed the margin of 0.3 widens the side limit to 0.8 + 0.3 = 1.1, still exclusive.
  // Upward the reach is the margin alone. Downward it is the larger of the note's height and the
  // margin, not their sum: 0.8 for the tall note, 0.3 for the one 0.1 high.
  controller_->boxSpeed = GameConfig::DEFAULT_BOX_SPEED;
  ProbeNote probe;
  struct Case {
    float dx, dy, sizeY;
    bool near;
  } const cases[] = {
      {1.09f, 0, 0.8f, true},   {-1.09f, 0, 0.8f, true}, {1.1f, 0, 0.8f, false},
      {0, 0.3f, 0.8f, true},    {0, 0.31f, 0.8f, false}, {0, -0.8f, 0.8f, true},
      {0, -0.81f, 0.8f, false}, {0, -0.3f, 0.1f, true},  {0, -0.31f, 0.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy << ", " << c.sizeY);
    EXPECT_EQ(shooting_->IsNoteNearSight(probe.At(c.dx, kLineY + c.dy, c.sizeY)), c.near);
  }
}

TEST_F(ShootingPlay, AHeldTriggerShootsEachPlayerNoteAsItReachesTheSight) {
  AimAt(kLaneX[1]);
  BoxBase* first = NoteAbove(1, 3);
  BoxBase* other = NoteAbove(2, 0);
  // Above the tap line, where the opponent's own hit has not taken it yet.
  BoxBase* opponent = NoteAbove(1, 0.3f, 0, false);
  // This note is in the lane and within reach, so only `isShowNote` keeps it from being shot.
  BoxBase* hidden = NoteAbove(1, 0.1f);
  hidden->isShowNote = false;
  Hold();
  EXPECT_FALSE(first->isTouched) << "still above the sight";
  EXPECT_FALSE(other->isTouched) << "another lane";
  EXPECT_FALSE(opponent->isTouched);
  EXPECT_FALSE(hidden->isTouched);
  // The finger stays down: notes arriving later are shot without a new press.
  Place(first, kLaneX[1], kLineY + 0.2f);
  Step();
  EXPECT_TRUE(first->isTouched);
  EXPECT_TRUE(first->IsTouchEnd()) << "a short note ends at once";
  BoxBase* second = NoteAbove(1, 0.1f);
  Step();
  EXPECT_TRUE(second->isTouched);
  EXPECT_FALSE(opponent->isTouched);
  EXPECT_FALSE(hidden->isTouched);
  EXPECT_EQ(controller_->missCount, 0);
  // One hit each: the touched notes are not shot again.
  const int score = controller_->score;
  Step(3);
  EXPECT_EQ(controller_->score, score);
}

TEST_F(ShootingPlay, ANoteBesideTheLaneIsCaughtByTheWideTest) {
  // The distance of 1.0 is past the strict limit of 0.8, so the hit needs a margin above 0.2.
  AimAt(kLaneX[1] + 1.0f);  // between lanes 1 and 2, nearer 1: outside the strict width of both
  BoxBase* note = NoteAbove(1, 0);
  Hold();
  EXPECT_TRUE(note->isTouched);
}

TEST_F(ShootingPlay, AShortShotEndsItsFrameWithTheLoopStoppedButTheFlashOn) {
  AimAt(kLaneX[0]);
  NoteAbove(0, 0);
  Hold();
  // Stopping the loop puts the scale back to 1 and ends the tween within the frame of the shot,
  // while the particle flash plays on.
  EXPECT_FLOAT_EQ(gun_->gunSightTrans->LocalScale().x, 1);
  EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(gun_->gunSightTrans.Get())));
  EXPECT_TRUE(gun_->gunShotEff->IsPlaying());
}

TEST_F(ShootingPlay, ALongNoteIsHeldWhileCoveredAndReleasedByTheLiftAlone) {
  AimAt(kLaneX[2]);
  BoxBase* hold = NoteAbove(2, 0, 1.0f);
  Hold();
  ASSERT_TRUE(hold->isTouched);
  EXPECT_FALSE(hold->IsTouchEnd());
  const engine::Ref<engine::Object> sight(gun_->gunSightTrans.Get());
  // Twenty frames are about a third of a second, longer than the 0.15 s of a single pulse, so a
  // tween still running here must be the loop.
  Step(20);
  EXPECT_TRUE(engine::Tweens::IsTweening(sight)) << "the looping shot runs while the note is held";
  EXPECT_FALSE(hold->IsTouchEnd());
  BoxBase* shortNote = NoteAbove(0, 3);
  Lift();
  EXPECT_TRUE(hold->IsTouchEnd()) << "the lift releases the long note";
  EXPECT_FALSE(shortNote->isTouched) << "and touches no short note";
  EXPECT_FALSE(engine::Tweens::IsTweening(sight)) << "the loop stops";
}

TEST_F(ShootingPlay, ALongNoteLeftByTheSightIsReleased) {
  AimAt(kLaneX[3]);
  BoxBase* hold = NoteAbove(3, 0, 1.0f);
  Hold();
  ASSERT_TRUE(hold->isTouched);
  // The button stays down throughout, so the release comes from the sight leaving the lane and not
  // from a lift.
  DragTo(kLaneX[0]);
  EXPECT_NEAR(gun_->gunSightTrans->Position().x, kLaneX[0], 1e-3);
  EXPECT_TRUE(hold->IsTouchEnd());
}

TEST_F(ShootingPlay, OnlyTouchZeroCountsAndTheMouseWorksWithoutTouchInput) {
  engine::InputState& input = engine::Input::State();
  AimAt(kLaneX[1]);
  BoxBase* note = NoteAbove(1, 0);
  input.PushPointerDown(0, {kPressX, kPressY});
  Step();
  ASSERT_TRUE(note->isTouched);
  // The second finger lands where the first did, so the sight stays on the lane when it takes over.
  input.PushPointerDown(1, {kPressX, kPressY});
  Step();
  BoxBase* later = NoteAbove(1, 0);
  // In the frame where touch 0 ends the controller handles a lift, which shoots nothing new even
  // with a note on the sight. One frame later the remaining finger has moved up to first place.
  input.PushPointerUp(0, {kPressX, kPressY});
  Step();
  EXPECT_FALSE(later->isTouched) << "touch 0 lifted: finger 1 does not shoot in its place";
  Step();
  // Finger 1 is now the only touch, so it is touch 0: it shoots.
  EXPECT_TRUE(later->isTouched);
  input.PushPointerUp(1, {kPressX, kPressY});
  Step();

  // Finger 1 is lifted before this switch, so no touch is left and the shot below has to come
  // through the mouse button.
  input.SetMouseAsTouch(false);
  BoxBase* byMouse = NoteAbove(1, 0);
  Hold();
  EXPECT_TRUE(byMouse->isTouched);
  Lift();
}

TEST_F(ShootingPlay, WithoutAnActiveGunNothingIsShot) {
  AimAt(kLaneX[1]);
  BoxBase* note = NoteAbove(1, 0);
  // The gun is still assigned but its object is inactive, and that alone must stop both the press
  // and the lift from touching the note.
  gun_->GetGameObject()->SetActive(false);
  Hold();
  EXPECT_FALSE(note->isTouched);
  Lift();
  EXPECT_FALSE(note->isTouched);
}

TEST_F(ShootingPlay, TheCoinBonusFollowsTheShootingTable) {
  struct Case {
    DifficultMode difficulty;
    int coins;
  } const cases[] = {{DifficultMode::easy, 3},
                     {DifficultMode::normal, 5},
                     {DifficultMode::hard, 10},
                     {DifficultMode::hell, 15},
                     {static_cast<DifficultMode>(42), 5}};
  // The value 42 names no difficulty and gets the fallback of 5, the same as normal.
  for (const Case& c : cases) EXPECT_EQ(shooting_->GetDefaultCoinBonus(c.difficulty), c.coins);
}

TEST_F(ShootingPlay, TheTapLineStaysAtTheModesHeight) {
  // First the computed height is checked, and at the end the tap area's transform, to show that
  // the value was really applied.
  EXPECT_FLOAT_EQ(shooting_->CalculateTapAreaPositionY(), kLineY);
  EXPECT_TRUE(shooting_->IsHasNoteDownToUp()) << "so the tap-line setting leaves it alone";
  ASSERT_NE(controller_->tTapArea.Get(), nullptr);
  EXPECT_FLOAT_EQ(controller_->tTapArea->Position().y, kLineY);
}

}  // namespace
}  // namespace tapline::testing
