// The shooting mode's gun: the sight follows a relative drag within its range, the body turns toward it,
// and shots pulse the sight, flash the muzzle and sound unless the gun sound is off.
#include "game/modes/shooting/gun_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/tween/tweens.h"
#include "game/core/settings_store.h"
#include "tests/game/modes/shooting/gun_fixture.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

constexpr float kScreenWidth = 540;
constexpr float kPressY = 800;

class GunTest : public engine::testing::WorldTest {
 protected:
  GunTest() {
    engine::Input::Reset();
    engine::Screen::SetResolution(540, 960);
    clip_ = engine::AudioClip::Create("shot", 1, 8000, std::vector<float>(800, 0.5f));
    gun_ = MakeTestGun(6.4f, clip_.get());
    Step();
  }
  ~GunTest() override { engine::Input::Reset(); }

  float SightX() const { return gun_->gunSightTrans->LocalPosition().x; }
  float Yaw() const {
    const float y = gun_->gunTrans->LocalEulerAngles().y;
    return y > 180 ? y - 360 : y;
  }
  void Press(float x) {
    engine::Input::State().PushMouseMove({x, kPressY});
    engine::Input::State().PushMouseButtonDown(0);
    Step();
  }
  void MoveTo(float x) {
    engine::Input::State().PushMouseMove({x, kPressY});
    Step();
  }
  void Lift() {
    engine::Input::State().PushMouseButtonUp(0);
    Step();
  }

  std::unique_ptr<engine::AudioClip> clip_;
  GunController* gun_ = nullptr;
};

TEST_F(GunTest, StartingMakesItTheCurrentGunAtRest) {
  EXPECT_EQ(GunController::ins.Get(), gun_);
  EXPECT_FLOAT_EQ(SightX(), 0);
  EXPECT_NEAR(Yaw(), -20, 1e-3);
  EXPECT_EQ(gun_->gunTrans->LocalPosition(), gun_->gunHomePosition);
}

// Half a screen width of drag sweeps the whole range; the sight stops at its bounds.
TEST_F(GunTest, TheSightMovesByTheDragAcrossTheRangeAndStopsAtItsBounds) {
  struct Case {
    float drag;
    float x;
  } const cases[] = {{0, 0}, {67.5f, 1.6f}, {135, 3.2f}, {-67.5f, -1.6f}, {400, 3.2f}, {-400, -3.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    Press(kScreenWidth / 2);
    MoveTo(kScreenWidth / 2 + c.drag);
    EXPECT_NEAR(SightX(), c.x, 1e-4);
    Lift();
    // Back to the middle for the next case, by a drag of its own.
    Press(kScreenWidth / 2);
    MoveTo(kScreenWidth / 2 - c.x / 6.4f / 2 * kScreenWidth);
    Lift();
    ASSERT_NEAR(SightX(), 0, 1e-4);
  }
}

TEST_F(GunTest, ClampedDragsCountFromThePressAndANewPressReanchors) {
  Press(270);
  MoveTo(520);  // 250 px: beyond the right bound
  EXPECT_NEAR(SightX(), 3.2f, 1e-4);
  MoveTo(420);  // 150 px from the press: still beyond
  EXPECT_NEAR(SightX(), 3.2f, 1e-4);
  MoveTo(370);  // 100 px: back inside
  EXPECT_NEAR(SightX(), 100 / kScreenWidth * 12.8f, 1e-4);
  Lift();
  // A new press elsewhere never makes the sight jump: it starts from where the sight is.
  const float before = SightX();
  Press(40);
  EXPECT_NEAR(SightX(), before, 1e-4);
  MoveTo(40 - 27);
  EXPECT_NEAR(SightX(), before - 27 / kScreenWidth * 12.8f, 1e-4);
}

TEST_F(GunTest, TheBodyTurnsTowardTheSightWithinItsYawBounds) {
  struct Case {
    float x;
    float yaw;
  } const cases[] = {{-3.2f, -63}, {3.2f, 23}, {0, -20}, {1.6f, 1.5f}, {-1.6f, -41.5f}};
  for (const Case& c : cases) EXPECT_NEAR(gun_->YawForSightX(c.x), c.yaw, 1e-3) << c.x;
  // A wider range than the scene's would turn past the bounds: the yaw stops there.
  gun_->SetGunPosXConfig(-1, 1);
  EXPECT_FLOAT_EQ(gun_->YawForSightX(1), GunController::kMaxYaw);
  EXPECT_FLOAT_EQ(gun_->YawForSightX(-1), GunController::kMinYaw);
  // A range of no width does not divide by zero: the body keeps its home aim, the sight its bound.
  gun_->SetGunPosXConfig(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(gun_->YawForSightX(0.5f), -20);
  Press(270);
  MoveTo(300);
  EXPECT_FLOAT_EQ(SightX(), 0.5f);
  EXPECT_NEAR(Yaw(), -20, 1e-3);

  gun_->SetGunPosXConfig(-3.2f, 3.2f);
  MoveTo(500);
  EXPECT_NEAR(Yaw(), 23, 1e-2) << "a drag turns the body";
}

TEST_F(GunTest, OnlyTheFirstFingerDragsTheSight) {
  engine::InputState& input = engine::Input::State();
  input.SetMouseAsTouch(true);
  input.PushPointerDown(0, {270, kPressY});
  Step();
  input.PushPointerDown(1, {100, kPressY});
  Step();
  input.PushPointerMove(1, {10, kPressY});
  Step();
  EXPECT_NEAR(SightX(), 0, 1e-4) << "a second finger does nothing";
  input.PushPointerMove(0, {270 + 67.5f, kPressY});
  Step();
  EXPECT_NEAR(SightX(), 1.6f, 1e-4);
}

TEST_F(GunTest, ASingleShotPulsesTheSightOnceWithItsSound) {
  gun_->PlayShotEff();
  EXPECT_TRUE(gun_->gunShotEff->IsPlaying());
  EXPECT_TRUE(gun_->audioSource->IsPlaying());
  Step(3);  // 0.05 s: the sight has grown
  EXPECT_GT(gun_->gunSightTrans->LocalScale().x, 1.3f);
  Step(12);  // past 0.15 s: one pass only
  EXPECT_NEAR(gun_->gunSightTrans->LocalScale().x, 1, 1e-3);
  EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(gun_->gunSightTrans.Get())));
}

TEST_F(GunTest, ALoopingShotRepeatsUntilASingleShotOrAStopEndsIt) {
  gun_->PlayShotEffLoop();
  Step(30);  // 0.5 s: three passes and more
  const engine::Ref<engine::Object> sight(gun_->gunSightTrans.Get());
  EXPECT_TRUE(engine::Tweens::IsTweening(sight)) << "the loop goes on";
  EXPECT_TRUE(gun_->gunShotEff->IsPlaying());
  gun_->PlayShotEff();
  Step(12);
  EXPECT_FALSE(engine::Tweens::IsTweening(sight)) << "a single shot ended the loop and played one pulse";

  gun_->PlayShotEffLoop();
  Step(2);
  gun_->StopShotEffLoop();
  EXPECT_FALSE(engine::Tweens::IsTweening(sight));
  EXPECT_FLOAT_EQ(gun_->gunSightTrans->LocalScale().x, 1);
}

TEST_F(GunTest, WithTheGunSoundOffShotsFlashWithoutSound) {
  SettingsStore::SetGunSFXOn(false);
  gun_->PlayShotEff();
  EXPECT_TRUE(gun_->gunShotEff->IsPlaying());
  EXPECT_FALSE(gun_->audioSource->IsPlaying());
  Step(3);
  EXPECT_GT(gun_->gunSightTrans->LocalScale().x, 1.3f) << "the pulse still plays";
}

TEST_F(GunTest, StoppingWithNoShotResetsScalePitchAndRollButKeepsTheAim) {
  Press(270);
  MoveTo(270 + 67.5f);
  Lift();
  const float aimed = Yaw();
  gun_->gunSightTrans->SetLocalScale({2, 2, 2});
  gun_->gunTrans->SetLocalEulerAngles({30, aimed, 12});
  gun_->StopShotEffLoop();
  EXPECT_FLOAT_EQ(gun_->gunSightTrans->LocalScale().x, 1);
  const engine::Vector3 angles = gun_->gunTrans->LocalEulerAngles();
  EXPECT_NEAR(angles.x, 360 - 13, 1e-2);
  EXPECT_NEAR(Yaw(), aimed, 1e-2);
  EXPECT_NEAR(angles.z, 0, 1e-2);
}

TEST_F(GunTest, TheWeaponNameShowsDashesAsSpaces) {
  engine::GameObject* model = engine::GameObject::Create("star-blaster-mk2");
  EXPECT_EQ(model->AddComponent<WeaponProperty>()->weaponName(), "star blaster mk2");
}

}  // namespace
}  // namespace tapline::testing
