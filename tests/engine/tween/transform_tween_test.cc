/*
 * Covers the ready-made tweens for transforms, colors and text. The fixture puts a child under a
 * moved and scaled parent, each test starts a shortcut on the child, advances time in quarter or
 * thirty-second frames and reads the pose back in world or local terms. The child is shared within
 * a test, so loops put its pose back before each case. Angles are compared on the circle, because
 * 0 and 360 are the same rotation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/tween_test_support.h"

namespace engine {
namespace {

// Degrees apart on the circle, so 359.9 and 0 are close.
float AngleGap(float a, float b) {
  // For 359.9 and 0 the remainder is 359.9, and the smaller of that and 360 - 359.9 is 0.1.
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360 - d);
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A child under a moved and scaled parent, so world and local values differ.
class TweenShortcutTest : public tween_test::TweenFixture {
 protected:
  static constexpr double kThirtySecond = 1.0 / 32;  // exact in binary: 32 frames make a second

  TweenShortcutTest() {
    parent_ = GameObject::Create("parent")->GetTransform();
    parent_->SetLocalPosition({10, 0, 0});
    parent_->SetLocalScale({2, 2, 2});
    child_ = GameObject::Create("child")->GetTransform();
    child_->SetParent(parent_, false);
    // In world terms this is 10 + 2 * 1 = 12 on x and 2 on y and z. MoveX and MoveY have to leave
    // those other axes alone, which is why their expected values contain 12 and 2.
    child_->SetLocalPosition({1, 1, 1});
  }

  Transform* parent_;
  Transform* child_;
};

TEST_F(TweenShortcutTest, MovesAndScalesEndWhereAsked) {
  struct Case {
    const char* name;
    // Makes the tween to test; read below picks the world, local or scale value that the tween
    // should have driven to expected.
    std::function<Tween(Transform*)> make;
    std::function<Vector3(const Transform&)> read;
    Vector3 expected;
  };
  auto world = [](const Transform& t) { return t.Position(); };
  auto local = [](const Transform& t) { return t.LocalPosition(); };
  auto scale = [](const Transform& t) { return t.LocalScale(); };
  const std::vector<Case> cases = {
      {"Move",
       [](Transform* t) {
         return Tweens::Move(t, {1, 2, 3}, 1);
       },
       world,
       {1, 2, 3}},
      {"MoveX", [](Transform* t) { return Tweens::MoveX(t, 4, 1); }, world, {4, 2, 2}},
      {"MoveY", [](Transform* t) { return Tweens::MoveY(t, 4, 1); }, world, {12, 4, 2}},
      {"LocalMove",
       [](Transform* t) {
         return Tweens::LocalMove(t, {1, 2, 3}, 1);
       },
       local,
       {1, 2, 3}},
      {"LocalMoveY", [](Transform* t) { return Tweens::LocalMoveY(t, 4, 1); }, local, {1, 4, 1}},
      {"Scale", [](Transform* t) { return Tweens::Scale(t, 3, 1); }, scale, {3, 3, 3}},
      {"Scale vector",
       [](Transform* t) {
         return Tweens::Scale(t, Vector3{1, 2, 3}, 1);
       },
       scale,
       {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left the child at its own end, and the MoveX, MoveY and LocalMoveY results
    // depend on the axes they do not touch.
    child_->SetLocalPosition({1, 1, 1});
    child_->SetLocalScale({1, 1, 1});
    Tween tween = c.make(child_);
    EXPECT_TRUE(Tweens::IsTweening(child_)) << "the transform is the target";
    // Four quarters are exactly the one-second duration, so the handle must be inactive right
    // after.
    Quarters(4);
    ExpectNear(c.read(*child_), c.expected);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenShortcutTest, RotationsTakeTheShortWayUnlessToldToGoBeyond360) {
  child_->SetLocalEulerAngles({0, 0, 10});
  // The short way is 20 degrees down, which puts the midpoint at 0; the long way up would pass 180
  // there.
  Tweens::LocalRotate(child_, {0, 0, 350}, 1).SetEase(Ease::Linear);
  Quarters(2);
  EXPECT_LT(AngleGap(child_->LocalEulerAngles().z, 0), 1e-3f) << "10 to 350 goes down through 0";
  Quarters(2);
  EXPECT_LT(AngleGap(child_->LocalEulerAngles().z, 350), 1e-3f);

  child_->SetLocalEulerAngles({0, 0, 0});
  // Taken the short way, 720 equals 0 and nothing would turn. This mode keeps both full turns, so
  // a quarter of the time gives 180 degrees.
  Tweens::LocalRotate(child_, {0, 0, 720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Quarters(1);
  EXPECT_LT(AngleGap(child_->LocalEulerAngles().z, 180), 1e-3f);
  Quarters(3);
  EXPECT_LT(AngleGap(child_->LocalEulerAngles().z, 0), 1e-3f);

  child_->SetLocalEulerAngles({0, 0, 300});
  // The angle is added to the current one: 300 + 45 = 345 at half time, and 300 + 90 = 390, read
  // as 30, at the end.
  Tweens::RotateZBy(child_, 90, 1).SetEase(Ease::Linear);
  Quarters(2);
  EXPECT_LT(AngleGap(child_->LocalEulerAngles().z, 345), 1e-3f);
  Quarters(2);
  EXPECT_LT(AngleGap(child_->LocalEulerAngles().z, 30), 1e-3f);

  // Rotate aims at a world angle. With the parent at 90, a world angle of 180 means 90 locally.
  parent_->SetLocalEulerAngles({0, 0, 90});
  Tweens::Rotate(child_, {0, 0, 180}, 1);
  Quarters(4);
  EXPECT_LT(AngleGap(child_->EulerAngles().z, 180), 1e-3f);
  EXPECT_LT(AngleGap(child_->LocalEulerAngles().z, 90), 1e-3f);
}

TEST_F(TweenShortcutTest, LocalJumpHopsOnTheWayAndLandsExactly) {
  child_->SetLocalPosition({0, 0, 0});
  // Two hops of height 2 share the second, so each takes half of it. At 0.25 the child is on top
  // of the first hop at x = 1, and at 0.5 it touches down at x = 2.
  Tweens::LocalJump(child_, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
  Quarters(1);
  ExpectNear(child_->LocalPosition(), {1, 2, 0});
  Quarters(1);
  ExpectNear(child_->LocalPosition(), {2, 0, 0});
  Quarters(2);
  // Compared exactly, unlike the points on the way, because the landing must not keep a rounding
  // error.
  EXPECT_EQ(child_->LocalPosition(), (Vector3{4, 0, 0}));
}

TEST_F(TweenShortcutTest, PunchesAndShakesReturnExactlyToTheStart) {
  struct Case {
    const char* name;
    std::function<Tween(Transform*)> make;
    std::function<Vector3(const Transform&)> read;
  };
  auto local = [](const Transform& t) { return t.LocalPosition(); };
  auto scale = [](const Transform& t) { return t.LocalScale(); };
  auto euler = [](const Transform& t) { return t.LocalEulerAngles(); };
  const std::vector<Case> cases = {
      {"PunchPosition",
       [](Transform* t) {
         return Tweens::PunchPosition(t, {2, 0, 0}, 1);
       },
       local},
      {"PunchScale",
       [](Transform* t) {
         return Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 1);
       },
       scale},
      {"PunchRotation",
       [](Transform* t) {
         return Tweens::PunchRotation(t, {0, 0, 30}, 1);
       },
       euler},
      {"ShakePosition", [](Transform* t) { return Tweens::ShakePosition(t, 1); }, local},
      {"ShakeRotation",
       [](Transform* t) {
         return Tweens::ShakeRotation(t, 1, Vector3{0, 0, 20});
       },
       euler},
      {"ShakeScale", [](Transform* t) { return Tweens::ShakeScale(t, 1, 0.3f); }, scale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    child_->SetLocalPosition({1.3f, -0.7f, 0.1f});
    child_->SetLocalScale({1.5f, 1.5f, 1});
    child_->SetLocalEulerAngles({0, 0, 40});
    const Vector3 start = c.read(*child_);
    // Incremental loops add the distance between start and end on each pass, so a punch or shake
    // that did not end where it began would drift over the two loops.
    c.make(child_).SetLoops(2, LoopType::Incremental);
    float moved = 0;
    // 64 frames of 1/32 second cover both one-second loops.
    for (int i = 0; i < 64; ++i) {
      Step(1, kThirtySecond);
      moved = std::max(moved, (c.read(*child_) - start).Magnitude());
    }
    // Guards against a tween that passes the return check by never moving.
    EXPECT_GT(moved, 0.1f);
    ExpectNear(c.read(*child_), start, 1e-3f);
  }
}

TEST_F(TweenShortcutTest, PunchSwingsTowardsThePunchFirstAndElasticityControlsTheRebound) {
  for (float elasticity : {1.0f, 0.0f}) {
    SCOPED_TRACE(elasticity);
    child_->SetLocalPosition({0, 0, 0});
    Tweens::PunchPosition(child_, {2, 0, 0}, 1, 10, elasticity).SetEase(Ease::Linear);
    float lowest = 0, highest = 0, firstExtreme = 0;
    for (int i = 0; i < 32; ++i) {
      Step(1, kThirtySecond);
      const Vector3 p = child_->LocalPosition();
      // Keeps the first sample that is clearly away from the start. Its sign tells which way the
      // punch swung first.
      if (firstExtreme == 0 && std::abs(p.x) > 0.5f) firstExtreme = p.x;
      lowest = std::min(lowest, p.x);
      highest = std::max(highest, p.x);
      EXPECT_EQ(p.y, 0);
    }
    EXPECT_GT(firstExtreme, 0);
    EXPECT_LE(highest, 2);
    EXPECT_GT(highest, 1.5f);
    if (elasticity == 0) {
      // Without elasticity the swings come back to the start but never pass it; with full
      // elasticity they rebound beyond -1.
      EXPECT_GE(lowest, 0);
    } else {
      EXPECT_LT(lowest, -1);
    }
  }
}

TEST_F(TweenShortcutTest, ShakesStayWithinTheirStrengthFadeOutAndReplayWithTheSameSeed) {
  // Plays one whole shake from the origin and returns the position after each of its 32 frames. It
  // draws from the shared Random state, so callers seed that state first.
  auto shake = [&] {
    child_->SetLocalPosition({0, 0, 0});
    Tweens::ShakePosition(child_, 1, Vector3{1, 0.5f, 0}).SetEase(Ease::Linear);
    std::vector<Vector3> path;
    for (int i = 0; i < 32; ++i) {
      Step(1, kThirtySecond);
      path.push_back(child_->LocalPosition());
    }
    return path;
  };
  Random::InitState(42);
  const std::vector<Vector3> first = shake();
  // Seeding again is what makes the second path equal the first; otherwise the draws would carry
  // on from where the first shake left off.
  Random::InitState(42);
  EXPECT_EQ(shake(), first);
  for (size_t i = 0; i < first.size(); ++i) {
    const Vector3 p = first[i];
    EXPECT_LE(std::abs(p.x), 1);
    // The strength is a limit per axis: 1 on x, 0.5 on y, and 0 keeps z still.
    EXPECT_LE(std::abs(p.y), 0.5f);
    EXPECT_EQ(p.z, 0);
    // Sample 25 is taken at 26/32 = 0.8125 seconds, the first one past 0.8.
    if (i >= 25) {
      EXPECT_LE(std::abs(p.x), 0.31f) << "the last fifth is faded to under a third";
    }
  }
}

TEST_F(TweenShortcutTest, TypeTextRevealsEveryCharacterTagsIncludedAtAFixedPace) {
  // Starts at -1 so that a setter that never ran cannot be mistaken for zero visible characters.
  int visible = -1;
  const std::string text = "<b>H\xC3\xA9</b>!";  // 10 code points: the tags count, é is one
  Tween typing = Tweens::TypeText([&](int n) { visible = n; }, text);
  // Ten code points in half a second are 0.05 seconds each, so five of them, the text up to and
  // including é, show after 0.25 seconds.
  EXPECT_FLOAT_EQ(typing.Duration(), 0.5f);
  Quarters(1);
  EXPECT_EQ(visible, 5) << "linear, whatever the default ease";
  Quarters(1);
  EXPECT_EQ(visible, 10);
}

TEST_F(TweenShortcutTest, ToAlphaChangesOnlyTheAlpha) {
  Color color{0.2f, 0.4f, 0.6f, 1};
  // The setter receives the current color with a new alpha, not a color remembered from the start.
  // That is why the red of 0.9 set halfway survives to the end.
  Tweens::ToAlpha([&] { return color; }, [&](Color c) { color = c; }, 0, 1).SetEase(Ease::Linear);
  Quarters(2);
  EXPECT_EQ(color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  color.r = 0.9f;  // someone else tints it meanwhile
  Quarters(2);
  EXPECT_EQ(color, (Color{0.9f, 0.4f, 0.6f, 0}));
}

TEST_F(TweenShortcutTest, ANullTransformGivesAnInactiveHandle) {
  LogCapture log;
  // Chaining SetDelay on the inactive handle must work too, so callers need no check between the
  // calls.
  Tween tween = Tweens::Move(nullptr, {1, 1, 1}, 1).SetDelay(1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_TRUE(log.Contains("no transform", LogLevel::kWarning));
}

}  // namespace
}  // namespace engine
