// The joystick mover: only the deflection's direction counts, each frame a full step on the larger axis,
// kept inside the corners' rectangle (also at rest), and swapped corners pinning the target to one.
#include "game/modes/shooting/player_move_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// A joystick and a target at the middle of a square from -100 to 100. The target has depth 3 and
// the corners depth 0, so a mover that took its depth from a corner would be noticed.
class PlayerMoveTest : public engine::testing::WorldTest {
 protected:
  PlayerMoveTest() {
    mover_ = engine::GameObject::Create("Mover")->AddComponent<PlayerMoveController>();
    stick_ = engine::GameObject::Create("Stick")->AddComponent<engine::VirtualJoystick>();
    mover_->inputControl = stick_;
    mover_->target = engine::GameObject::Create("Target")->GetTransform();
    mover_->boundaryTransform1 = Corner({-100, -100});
    mover_->boundaryTransform2 = Corner({100, 100});
    mover_->target->SetPosition({0, 0, 3});
  }
  static engine::Transform* Corner(engine::Vector2 at) {
    engine::Transform* corner = engine::GameObject::Create("Corner")->GetTransform();
    corner->SetPosition({at.x, at.y, 0});
    return corner;
  }

  PlayerMoveController* mover_ = nullptr;
  engine::VirtualJoystick* stick_ = nullptr;
};

TEST_F(PlayerMoveTest, TheDirectionIsTheDeflectionOverItsLargerAxis) {
  struct Case {
    float h, v;
    engine::Vector3 direction;
  } const cases[] = {
      {0, 0, {0, 0, 0}},       {0.1f, 0, {1, 0, 0}},         {1, 0, {1, 0, 0}},
      {0.5f, 0.5f, {1, 1, 0}}, {-0.2f, 0.1f, {-1, 0.5f, 0}}, {0.1f, -0.4f, {0.25f, -1, 0}},
      {0, -0.01f, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    stick_->SetAxes(c.h, c.v);
    const engine::Vector3 d = mover_->GetMoveDirection();
    EXPECT_NEAR(d.x, c.direction.x, 1e-5) << c.h << ", " << c.v;
    EXPECT_NEAR(d.y, c.direction.y, 1e-5) << c.h << ", " << c.v;
    EXPECT_EQ(d.z, 0);
  }
}

TEST_F(PlayerMoveTest, EachFrameMovesAFullStepWhateverTheDeflectionsSize) {
  stick_->SetAxes(0.05f, 0);
  Step();
  EXPECT_NEAR(mover_->target->Position().x, 5, 1e-4) << "a small deflection moves a full step";
  // The target stands at x = 5 here; two diagonal frames add 10 on each axis, giving (15, 10).
  stick_->SetAxes(0.5f, 0.5f);
  Step(2);
  EXPECT_NEAR(mover_->target->Position().x, 15, 1e-4);
  EXPECT_NEAR(mover_->target->Position().y, 10, 1e-4);
  EXPECT_FLOAT_EQ(mover_->target->Position().z, 3) << "depth kept";
  // Per frame, not per second: twice the frames in the same time, twice the way.
  mover_->target->SetPosition({0, 0, 3});
  stick_->SetAxes(1, 0);
  // Four frames at 1/120 s last as long as two at 1/60 s, yet the target goes 4 x 5 = 20 and not
  // 10.
  Step(4, 1.0 / 120.0);
  EXPECT_NEAR(mover_->target->Position().x, 20, 1e-4);
}

TEST_F(PlayerMoveTest, TheRectangleHoldsTheTargetEvenAtRestAndSwappedCornersPinIt) {
  mover_->target->SetPosition({250, -300, 3});
  Step();
  EXPECT_EQ(mover_->target->Position(), engine::Vector3(100, -100, 3)) << "put on the border at rest";
  // A step up and right from (100, -100) leads to (105, -95), and only x is cut back to the
  // border.
  stick_->SetAxes(1, 1);
  Step();
  EXPECT_EQ(mover_->target->Position(), engine::Vector3(100, -95, 3));

  // The lower bound is now 50 and the upper -50. The target at 0 breaks both, and ending at 50
  // shows which one wins.
  mover_->boundaryTransform1 = Corner({50, 50});
  mover_->boundaryTransform2 = Corner({-50, -50});
  stick_->SetAxes(0, 0);
  mover_->target->SetPosition({0, 0, 3});
  Step();
  EXPECT_EQ(mover_->target->Position(), engine::Vector3(50, 50, 3)) << "below the lower bound first";

  // With `canMove` off the clamping is skipped too, so a target far outside the corners stays
  // there.
  mover_->canMove = false;
  mover_->target->SetPosition({500, 500, 3});
  Step();
  EXPECT_EQ(mover_->target->Position(), engine::Vector3(500, 500, 3)) << "moving off: nothing happens";
}

}  // namespace
}  // namespace tapline::testing
