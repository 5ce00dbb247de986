/*
 * Runs the small visual effects in a stepped world and checks what they leave on transforms,
 * animators and particle systems. Most tests build an object, step once so that its components
 * start, then advance by a number of seconds and read the angle or scale. Rotation commands are
 * tested twice, first as parsed text and then through the component that plays them and fires a
 * logic trigger per loop. Time scale, culture and preferences are shared settings that the tests
 * change as they go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/particle_system.h"
#include "engine/text/culture.h"
#include "engine/tween/tweens.h"
#include "game/core/logic_trigger.h"
#include "game/ui/animation/animation_trigger.h"
#include "game/ui/animation/game_object_animation.h"
#include "game/ui/animation/image_scale_tick.h"
#include "game/ui/animation/play_on_enable.h"
#include "game/ui/animation/rotation_command.h"
#include "game/ui/animation/rotation_loop.h"
#include "game/ui/animation/shake_random.h"
#include "tests/game/ui/counting_logic_trigger.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using CountingLogic = testing::CountingLogicTrigger;

class EffectsTest : public engine::testing::WorldTest {
 protected:
  // The time scale outlives a test, so it goes back to 1 here even when a test leaves early.
  ~EffectsTest() override { engine::Time::SetTimeScale(1); }
  // Adding 0.5 before the cast rounds to the nearest whole frame; a quotient just under a whole
  // number would otherwise lose a frame.
  void Seconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
  static float Z(engine::Component* c) { return c->GetTransform()->EulerAngles().z; }
  // The distance of an angle from `expected` on the circle.
  static float AngleOff(float angle, float expected) {
    // Takes the shorter way round: 359 against 0 gives a difference of 359, and 360 - 359 leaves
    // 1.
    const float d = std::fmod(std::fabs(angle - expected), 360.0f);
    return std::min(d, 360 - d);
  }
};

TEST_F(EffectsTest, RotationLoopTurnsOncePerLoopStandsStillWhenPausedAndEndsWithItsObject) {
  auto* loop = engine::GameObject::Create("wheel")->AddComponent<RotationLoop>();
  Step();  // start: the tween plays from the next tween update
  // A quarter turn after 2.5 seconds means ten seconds per loop; the 7.5 seconds further down
  // complete that loop.
  Seconds(2.5);
  EXPECT_LT(AngleOff(Z(loop), 90), 1.0f) << "linear: a quarter turn in a quarter of the time";
  // Frames still run at scale 0, but no game time passes, so the angle must stay exactly equal.
  engine::Time::SetTimeScale(0);
  const float held = Z(loop);
  Seconds(1);
  EXPECT_EQ(Z(loop), held);
  engine::Time::SetTimeScale(1);
  Seconds(7.5);
  EXPECT_LT(AngleOff(Z(loop), 0), 1.0f) << "a full turn joins the next without a jump";

  // The reference is taken before the object is destroyed, because the tween is looked up by its
  // target afterwards.
  const engine::Ref<engine::Object> transform(loop->GetTransform());
  EXPECT_TRUE(engine::Tweens::IsTweening(transform));
  engine::Destroy(loop->GetGameObject());
  Step(2);
  EXPECT_FALSE(engine::Tweens::IsTweening(transform)) << "no tween goes on writing to a destroyed object";
}

TEST_F(EffectsTest, ShakeRandomWaitsOnePickedTimeThenShakesAboutTheDepthAxis) {
  auto* shake = engine::GameObject::Create("bell")->AddComponent<ShakeRandom>();
  Step();
  EXPECT_GE(shake->TimeWait(), 3);
  EXPECT_LE(shake->TimeWait(), 6);
  // Stops 0.1 seconds short of the picked wait. The next 0.4 seconds reach about 0.3 seconds into
  // the shake, and one more second takes it past its end.
  Seconds(shake->TimeWait() - 0.1);
  EXPECT_EQ(Z(shake), 0) << "still waiting";
  Seconds(0.4);
  const engine::Vector3 angles = shake->GetTransform()->EulerAngles();
  EXPECT_NE(angles.z, 0);
  EXPECT_EQ(angles.x, 0);
  EXPECT_EQ(angles.y, 0);
  Seconds(1);
  EXPECT_LT(AngleOff(Z(shake), 0), 1e-3f) << "the shake ends where it began";
  // This tween is looked up by the component, not by its transform, and only the component is
  // destroyed.
  const engine::Ref<engine::Object> self(shake);
  engine::Destroy(shake);
  Step(2);
  EXPECT_FALSE(engine::Tweens::IsTweening(self));
}

TEST_F(EffectsTest, ScaleTickPulsesFromRestWithDepthZeroAndRestartsOnFastBeats) {
  auto* go = engine::GameObject::Create("speaker");
  // The three rest values differ, so a mixed-up axis shows, and the depth of 5 proves that Tick
  // itself sets it to 0.
  go->GetTransform()->SetLocalScale({1, 2, 5});
  auto* tick = go->AddComponent<ImageScaleTick>();
  tick->scale = {3, 4};
  Step();
  tick->Tick(150, 0);
  EXPECT_EQ(go->GetTransform()->LocalScale(), (engine::Vector3{1, 2, 0})) << "at once, depth 0";
  // The pulse peaks at the width of 3 after half a second; a quarter second later it is on its way
  // back to 1.
  Seconds(0.5);
  EXPECT_NEAR(go->GetTransform()->LocalScale().x, 3, 1e-3f);
  Seconds(0.25);
  const float returning = go->GetTransform()->LocalScale().x;
  EXPECT_LT(returning, 3);
  EXPECT_GT(returning, 1);
  tick->Tick(150, 0);  // a beat before the pulse has returned starts over at rest
  EXPECT_EQ(go->GetTransform()->LocalScale(), (engine::Vector3{1, 2, 0}));
  Seconds(1.5);
  EXPECT_EQ(go->GetTransform()->LocalScale().z, 0);
}

TEST_F(EffectsTest, RotationCommandsParseOrAreRejected) {
  struct Case {
    const char* text;
    bool ok;
    engine::Vector3 angles;
    float duration;
    int loops;
  };
  // The form is x,y,z:duration:loops. A fourth angle or a fourth field is ignored and blanks
  // around numbers are allowed. Too few parts, a fractional loop count, NaN and a negative
  // duration are rejected.
  const std::vector<Case> cases = {
      {"0,0,90:1.5:2", true, {0, 0, 90}, 1.5f, 2},
      {"1,2,3,4:0.5:-1:extra", true, {1, 2, 3}, 0.5f, -1},
      {" -10 , 20.25 ,0: 2 : 3", true, {-10, 20.25f, 0}, 2, 3},
      {"0,0,90:1.5", false, {}, 0, 0},
      {"0,90:1:1", false, {}, 0, 0},
      {"0,0,x:1:1", false, {}, 0, 0},
      {"0,0,90:1:1.5", false, {}, 0, 0},
      {"0,0,NaN:1:1", false, {}, 0, 0},
      {"0,0,90:-1:1", false, {}, 0, 0},
      {"", false, {}, 0, 0},
  };
  // A decimal comma culture on the device changes nothing.
  engine::CultureInfo::SetCurrent(
      engine::CultureInfo("de-DE", {.decimalSeparator = ",", .groupSeparator = "."}));
  for (const Case& c : cases) {
    const engine::Result<RotationCommand> command = RotationCommand::Parse(c.text);
    // Fatal on a mismatch, since the lines below read the value of the result, which a failed
    // parse does not have.
    ASSERT_EQ(command.Ok(), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_FALSE(command.ErrorMessage().empty());
      continue;
    }
    EXPECT_EQ(command->angles, c.angles) << c.text;
    EXPECT_EQ(command->duration, c.duration) << c.text;
    EXPECT_EQ(command->loops, c.loops) << c.text;
  }
  engine::CultureInfo::SetCurrent(engine::CultureInfo::Invariant());
}

TEST_F(EffectsTest, RotateObjectTurnsThroughTheWholeDifferenceAndFiresOncePerLoop) {
  auto* go = engine::GameObject::Create("dial");
  auto* animation = go->AddComponent<GameObjectAnimation>();
  auto* logic = go->AddComponent<CountingLogic>();
  animation->SetLogicTrigger(logic);
  Step();
  animation->RotateObject("0,0,720:2:1");
  // Halfway through, an even turn would stand at 360, which reads as 0 here, so this check also
  // depends on the turn being eased.
  Seconds(1);
  EXPECT_GT(AngleOff(Z(animation), 0), 90) << "two turns, not the short way to 0";
  Seconds(1.1);
  EXPECT_LT(AngleOff(Z(animation), 0), 1e-2f);
  EXPECT_EQ(logic->count, 1);

  animation->RotateObject("0,0,90:0.5:3");
  // Three loops of 0.5 seconds end at 1.5, and the count goes from 1 to 4.
  Seconds(1.6);
  EXPECT_EQ(logic->count, 4) << "three loops fire three times";

  animation->SetLogicTrigger(nullptr);
  animation->RotateObject("0,0,90:0.5:1");
  Seconds(0.6);
  EXPECT_EQ(logic->count, 4) << "an empty trigger stops the firing";
}

TEST_F(EffectsTest, ACommandOfNoDurationTurnsOnceAndDoesNotHoldTheFrame) {
  // Two commands have no duration, one of them with endless loops, and the third lasts a
  // ten-millionth of a second. Playing such loops one by one would hold up the frame, so a single
  // turn to 90 and a single firing are expected whatever the loop count says.
  for (const char* command : {"0,0,90:0:-1", "0,0,90:0:266666025", "0,0,90:0.0000001:266666025"}) {
    SCOPED_TRACE(command);
    // A new object for each command starts the angle and the count from 0.
    auto* go = engine::GameObject::Create("dial");
    auto* animation = go->AddComponent<GameObjectAnimation>();
    auto* logic = go->AddComponent<CountingLogic>();
    animation->SetLogicTrigger(logic);
    Step();
    animation->RotateObject(command);
    Step(3);
    EXPECT_LT(AngleOff(Z(animation), 90), 1e-2f);
    EXPECT_EQ(logic->count, 1) << "its loops would all pass within one frame";
  }
}

TEST_F(EffectsTest, ASecondCommandStopsTheFirstAndAMalformedOneChangesNothing) {
  auto* go = engine::GameObject::Create("dial");
  auto* animation = go->AddComponent<GameObjectAnimation>();
  Step();
  animation->RotateObject("0,0,180:2:1");
  Seconds(0.5);
  animation->RotateObject("0,0,x:1:1");
  Seconds(0.5);
  const float mid = Z(animation);
  EXPECT_GT(mid, 60) << "the malformed command left the running rotation alone";
  // Replaces a rotation that still has about a second to run. The target is relative, mid + 10,
  // and the first command's 180 must no longer pull on the angle.
  animation->RotateObjectByValue("0,0,10:1:1");
  Seconds(1.1);
  EXPECT_LT(AngleOff(Z(animation), mid + 10), 0.5f) << "by value adds to where the first one stopped";
  EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(go->GetTransform())));
}

TEST_F(EffectsTest, AnimationTriggerHoldsBackFlashWhileFlashEffectsAreOff) {
  engine::AnimatorController controller;
  // Both spellings exist as parameters, so only the trigger's own name check can tell them apart.
  for (const char* name : {"flash", "Flash"})
    controller.parameters.push_back({name, engine::AnimatorParameterType::Trigger});
  auto* animator = engine::GameObject::Create("stage light")->AddComponent<engine::Animator>();
  animator->ChangeController(&controller);
  auto* trigger = engine::GameObject::Create("trigger")->AddComponent<AnimationTrigger>();
  // The empty entry stands first: a loop that ended there would never reach the animator.
  trigger->animators = {engine::Ref<engine::Animator>(), animator};  // an empty entry is skipped
  struct Case {
    const char* name;
    int flashSetting;
    bool set;
  };
  // Only the exact name "flash" depends on the setting; "Flash" is set even at 0. A name the
  // controller lacks leaves nothing set.
  for (const Case& c : std::vector<Case>{
           {"flash", 0, false}, {"flash", 1, true}, {"Flash", 0, true}, {"missing", 1, false}}) {
    engine::PlayerPrefs::SetInt("IsFlashLightEnable", c.flashSetting);
    // Clears what an earlier case may have set, so the check sees this call alone.
    animator->ResetTrigger(c.name);
    trigger->triggerName = c.name;
    trigger->Trigger();
    EXPECT_EQ(animator->IsTriggerSet(c.name), c.set) << c.name << " " << c.flashSetting;
  }
}

TEST_F(EffectsTest, PlayOnEnableStartsTheParticlesAtEachEnable) {
  auto* go = engine::GameObject::Create("sparkle");
  // Inactive while the components are added, so the first enable finds both of them in place.
  go->SetActive(false);
  auto* particles = go->AddComponent<engine::ParticleSystem>();
  go->AddComponent<PlayOnEnable>();
  go->SetActive(true);
  EXPECT_TRUE(particles->IsPlaying());
  // Without this stop, the last check could pass on playback left from the first enable.
  particles->Stop();
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(particles->IsPlaying());
}

}  // namespace
}  // namespace tapline
