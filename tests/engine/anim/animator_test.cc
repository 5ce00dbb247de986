/*
 * Steps small hand-made controllers by known amounts of time and checks which state, sprite, pose
 * or event results. Free helper functions build clips, states and transitions, and the fixture
 * puts an animator on an object beside a sprite renderer and a probe that records events. Time
 * moves either through the world with Step(frames, seconds) or by calling Update directly, where
 * Update(0) evaluates without advancing. The last tests load controllers from JSON, with sprites
 * registered in Resources for as long as the test runs.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/data_assets.h"
#include "engine/data/data_document.h"
#include "engine/resources/resources.h"
#include "tapline_test_paths.h"
#include "tests/engine/anim/sprite_strip.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// Records the animation events that reach its object.
class AnimationEventProbe : public Component {
 public:
  std::vector<std::string> calls;
  // Lets a test act from inside an event, such as changing the state while the animator is still
  // updating.
  std::function<void()> onLand;

  void Footstep(int foot) { calls.push_back("Footstep " + std::to_string(foot)); }
  // Records itself before running the hook, so the call is in the list whatever the hook does to
  // the animator.
  void Land() {
    calls.push_back("Land");
    if (onLand) onLand();
  }
  // Events hold an operation's name as text; these two strings are what the clips' events must
  // spell.
  static void Describe(TypeBuilder<AnimationEventProbe>& t) {
    t.Operation("Footstep", &AnimationEventProbe::Footstep).Operation("Land", &AnimationEventProbe::Land);
  }
};

// Frame i starts at interval × i, so 0.25 gives 0, 0.25, 0.5 and so on. A length of 0 means none
// was given, not an empty clip: the animator then works one out from the last frame.
SpriteClip Clip(std::string name, std::vector<Sprite*> sprites, float interval, bool loop, float length = 0) {
  SpriteClip clip;
  clip.name = std::move(name);
  clip.loop = loop;
  clip.length = length;
  for (size_t i = 0; i < sprites.size(); ++i) clip.frames.push_back({sprites[i], interval * i});
  return clip;
}

// Fills the struct by position, so the values must follow the order of its members. The speed is
// 1; tests that need another set it afterwards.
AnimatorState State(std::string name, SpriteClip clip, std::vector<AnimatorTransition> transitions = {}) {
  return {std::move(name), std::move(clip), 1, std::move(transitions), {}};
}

// Without an exit time the transition can be taken at any point of the clip, as soon as the
// trigger is set.
AnimatorTransition OnTrigger(std::string to, std::string trigger) {
  AnimatorTransition t;
  t.to = std::move(to);
  t.trigger = std::move(trigger);
  return t;
}

// The exit time is a fraction of the clip, not seconds: 1 is the end, and 0.5 in a clip of 1 s is
// half a second in. Conditions, when given, must hold as playback passes that point.
AnimatorTransition AtExit(std::string to, float exitTime, std::vector<AnimatorCondition> conditions = {}) {
  AnimatorTransition t;
  t.to = std::move(to);
  t.hasExitTime = true;
  t.exitTime = exitTime;
  t.conditions = std::move(conditions);
  return t;
}

// All the conditions must hold together: with speed 3 and combo 0, a transition asking for speed
// above 2 and a combo other than 0 is not taken.
AnimatorTransition When(std::string to, std::vector<AnimatorCondition> conditions) {
  AnimatorTransition t;
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  return t;
}

class AnimatorTest : public testing::WorldTest {
 protected:
  // The JSON test names the probe only by the text "AnimationEventProbe", so its type has to be
  // known before an object is built from data.
  AnimatorTest() { ComponentType::Of<AnimationEventProbe>(); }

  // The controller comes last, once the renderer is there to show the default state's first frame.
  // The animator keeps the pointer and no copy, so the controller must live as long as the
  // animator is stepped.
  Animator* Make(AnimatorController& controller) {
    GameObject* go = GameObject::Create("Hero");
    renderer_ = go->AddComponent<SpriteRenderer>();
    probe_ = go->AddComponent<AnimationEventProbe>();
    Animator* animator = go->AddComponent<Animator>();
    animator->ChangeController(&controller);
    return animator;
  }

  // Idle loops over frames 0 and 1; Hit (frame 2, 0.5 s) returns to Idle when done; Sing (frame 3) is
  // reachable from any state.
  void BuildBasic() {
    // No parameters are declared and no default state is named: the triggers "Hit" and "Sing"
    // become parameters through the transitions that use them, and the first state, Idle, is the
    // one that starts.
    basic_.SetName("Basic");
    basic_.states = {
        State("Idle", Clip("idle", {frames_[0], frames_[1]}, 0.25f, true), {OnTrigger("Hit", "Hit")}),
        State("Hit", Clip("hit", {frames_[2]}, 0.5f, false, 0.5f), {AtExit("Idle", 1)}),
        State("Sing", Clip("sing", {frames_[3]}, 0.25f, false))};
    basic_.anyStateTransitions = {OnTrigger("Sing", "Sing")};
  }

  testing::SpriteStrip frames_{8};
  AnimatorController basic_;
  // Both belong to the object Make built last, and stay null until it is called.
  SpriteRenderer* renderer_ = nullptr;
  AnimationEventProbe* probe_ = nullptr;
};

TEST_F(AnimatorTest, TriggersLatchUntilATransitionConsumesThem) {
  BuildBasic();
  Animator* animator = Make(basic_);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_EQ(renderer_->GetSprite(), frames_[0]) << "the default state shows at once";

  animator->SetTrigger("Hit");
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hit"));
  EXPECT_EQ(renderer_->GetSprite(), frames_[2]);
  EXPECT_FALSE(animator->IsTriggerSet("Hit")) << "taking the transition consumes the trigger";

  animator->SetTrigger("Sing");
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Sing")) << "from any state";

  // Sing has no way to Hit: the trigger waits for a state that has one.
  animator->SetTrigger("Hit");
  Step(3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Sing"));
  EXPECT_TRUE(animator->IsTriggerSet("Hit"));
  // Play changes the state but leaves the waiting trigger set, so the next step takes Idle's
  // transition to Hit at once.
  animator->Play("Idle");
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hit"));

  // The same path as before, except that the trigger is reset while still in Sing; Idle then finds
  // nothing to act on.
  animator->Play("Sing");
  animator->SetTrigger("Hit");
  animator->ResetTrigger("Hit");
  animator->Play("Idle");
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle")) << "a reset trigger is gone";

  animator->SetTrigger("Sing");
  Step();
  animator->SetTrigger("Sing");
  Step();
  // Sing's clip is 1/24 s long, so 0.5 is about 21 ms of playback. A time this small after the
  // second trigger shows that the state began again.
  EXPECT_LT(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f)
      << "an any-state transition restarts its own state";
}

TEST_F(AnimatorTest, UnknownTriggersAndParametersAreIgnoredSilently) {
  BuildBasic();
  Animator* animator = Make(basic_);
  // Capturing starts after the animator is made, so the empty log speaks for the calls below
  // alone.
  LogCapture log;
  animator->SetTrigger("NoSuchTrigger");
  animator->ResetTrigger("NoSuchTrigger");
  animator->SetFloat("NoSuchFloat", 2);
  animator->SetBool("Hit", true);  // a trigger, not a bool
  // Had SetBool armed the trigger, this step would leave Idle for Hit.
  Step();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_FALSE(animator->HasParameter("NoSuchTrigger"));
  EXPECT_EQ(animator->GetFloat("NoSuchFloat"), 0);
  EXPECT_TRUE(animator->HasParameter("Hit")) << "triggers named by transitions are parameters";
}

TEST_F(AnimatorTest, ExitTimeTransitions) {
  BuildBasic();
  Animator* animator = Make(basic_);
  animator->Play("Hit");
  // Four steps of 0.1 s are 0.4 s of the 0.5 s clip, a normalised 0.8. Two more reach 0.6 s, past
  // the exit time of 1, and the state returns to Idle.
  Step(4, 0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hit"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.8f, 1e-4f);
  Step(2, 0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle")) << "leaves once played through";

  // In a looping state an exit time below 1 comes once per loop, as playback crosses it.
  AnimatorController looping;
  looping.parameters = {{"Blink", AnimatorParameterType::Bool}};
  looping.states = {State("Idle", Clip("idle", {frames_[0]}, 1, true, 1),
                          {AtExit("Blinking", 0.5f, {{"Blink", AnimatorConditionMode::If}})}),
                    State("Blinking", Clip("blink", {frames_[1]}, 1, false))};
  animator->ChangeController(&looping);
  Step(6, 0.1);  // 0.6: past the exit time of the first loop with the condition false
  animator->SetBool("Blink", true);
  Step(8, 0.1);  // 1.4: not yet at the second loop's
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  // From 1.4 s to 1.6 s playback crosses 1.5 s, the second loop's exit time, and this time Blink
  // is true. Setting it between two crossings was not enough by itself.
  Step(2, 0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Blinking"));
}

TEST_F(AnimatorTest, ParameterConditions) {
  AnimatorController controller;
  // The last value given for grounded is its default, true. With false, the Fall transition would
  // already hold in the cases meant to rest in Idle.
  controller.parameters = {{"speed", AnimatorParameterType::Float},
                           {"combo", AnimatorParameterType::Int},
                           {"grounded", AnimatorParameterType::Bool, 0, 0, true},
                           {"jump", AnimatorParameterType::Bool}};
  using Mode = AnimatorConditionMode;
  const SpriteClip still = Clip("still", {frames_[0]}, 1, true);
  // Order matters: the first transition whose conditions hold is taken. Speed 3 with combo 1
  // satisfies both Sprint and Run and must give Sprint, so Sprint has to stand before Run.
  controller.states = {
      State("Idle", still,
            {When("Sprint", {{"speed", Mode::Greater, 2}, {"combo", Mode::NotEqual, 0}}),
             When("Run", {{"speed", Mode::Greater, 0.5f}}), When("Back", {{"speed", Mode::Less, -0.5f}}),
             When("Combo3", {{"combo", Mode::Equals, 3}}), When("Fall", {{"grounded", Mode::IfNot}}),
             When("Jump", {{"jump", Mode::If}})}),
      State("Sprint", still),
      State("Run", still),
      State("Back", still),
      State("Combo3", still),
      State("Fall", still),
      State("Jump", still)};
  Animator* animator = Make(controller);

  struct Case {
    float speed;
    int combo;
    bool grounded;
    bool jump;
    // The comparisons are strict: a speed of exactly 0.5 is not greater than 0.5 and stays in
    // Idle. Speed 3 with combo 0 fails Sprint's second condition and falls through to Run.
    const char* expected;
  } cases[] = {
      {0, 0, true, false, "Idle"},   {1, 0, true, false, "Run"},  {0.5f, 0, true, false, "Idle"},
      {-1, 0, true, false, "Back"},  {3, 0, true, false, "Run"},  {3, 1, true, false, "Sprint"},
      {0, 3, true, false, "Combo3"}, {0, 2, true, false, "Idle"}, {0, 0, false, false, "Fall"},
      {0, 0, true, true, "Jump"},
  };
  for (const Case& c : cases) {
    // The target states have no way out, so without Rebind the first case to leave Idle would
    // decide the rest. It also restores the defaults before the case sets its own values.
    animator->Rebind();
    EXPECT_TRUE(animator->GetBool("grounded")) << "defaults come back on Rebind";
    animator->SetFloat("speed", c.speed);
    animator->SetInteger("combo", c.combo);
    animator->SetBool("grounded", c.grounded);
    animator->SetBool("jump", c.jump);
    animator->Update(0);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, c.expected)
        << "speed " << c.speed << " combo " << c.combo << " grounded " << c.grounded << " jump " << c.jump;
  }

  animator->Rebind();
  animator->SetInteger("speed", 5);  // of the wrong type: ignored
  // A stored speed of 5 would take the Run transition here.
  animator->Update(0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_EQ(animator->GetFloat("speed"), 0);
  const std::vector<AnimatorParameterInfo> parameters = animator->Parameters();
  // Parameters are listed in the order the controller declares them, so index 1 is combo.
  ASSERT_EQ(parameters.size(), 4u);
  EXPECT_EQ(parameters[1].name, "combo");
  EXPECT_EQ(parameters[1].type, AnimatorParameterType::Int);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroFreezesTheFrame) {
  AnimatorController controller;
  controller.states = {
      State("Walk", Clip("walk", {frames_[0], frames_[1], frames_[2], frames_[3]}, 0.25f, true, 1))};
  // The state's speed and the animator's multiply. At 0.5 and the animator's initial 1, a step of
  // 0.3 s moves the clip 0.15 s, still short of the second frame at 0.25 s.
  controller.states[0].speed = 0.5f;
  Animator* animator = Make(controller);
  Step(1, 0.3);  // 0.15 s into the clip at the state's half speed
  EXPECT_EQ(renderer_->GetSprite(), frames_[0]);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().speed, 0.5f);

  animator->SetSpeed(0);
  // Compared exactly below, not within a tolerance: at speed 0 the thirty steps must add nothing
  // at all.
  const float frozenAt = animator->GetCurrentAnimatorStateInfo().normalizedTime;
  Step(30, 0.1);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, frozenAt);
  EXPECT_EQ(renderer_->GetSprite(), frames_[0]);

  animator->SetSpeed(4);
  Step(1, 0.25);  // 0.15 + 0.25 × 4 × 0.5 = 0.65 s
  EXPECT_EQ(renderer_->GetSprite(), frames_[2]);
  Step(1, 0.25);  // 1.15 s: the loop wrapped
  // The sprite follows the time within the loop, 0.15 s, while normalizedTime keeps the whole
  // 1.15.
  EXPECT_EQ(renderer_->GetSprite(), frames_[0]);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.15f, 1e-4f);

  animator->SetEnabled(false);
  Step(5, 0.25);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.15f, 1e-4f) << "disabled: no updates";
}

// A state may take part of its speed from a float parameter, so code can fit it to a tempo; a name that is
// no float parameter is warned about once and leaves the speed alone.
TEST_F(AnimatorTest, AStateSpeedParameterScalesItsPlayback) {
  AnimatorController controller;
  controller.SetName("Paced");
  controller.parameters = {{"IdleSpeed", AnimatorParameterType::Float, 1},
                           {"Beat", AnimatorParameterType::Trigger}};
  controller.states = {
      State("Idle", Clip("idle", {frames_[0], frames_[1], frames_[2], frames_[3]}, 0.25f, true, 1)),
      State("Sway", Clip("sway", {frames_[0], frames_[1], frames_[2], frames_[3]}, 0.25f, true, 1)),
      State("Other", Clip("other", {frames_[0], frames_[1], frames_[2], frames_[3]}, 0.25f, true, 1))};
  // Three cases: Idle names a real float, which multiplies with its own 0.5; Sway names a
  // parameter that is a trigger; Other names one that does not exist.
  controller.states[0].speed = 0.5f;
  controller.states[0].speedParameter = "IdleSpeed";
  controller.states[1].speedParameter = "Beat";
  controller.states[2].speedParameter = "Missing";
  // Must start before Make: both warnings are counted below before Sway or Other has been entered.
  LogCapture log;
  Animator* animator = Make(controller);
  // Counts by a phrase the speed warnings share, so other log lines do not disturb the number.
  const auto warnings = [&] {
    return std::count_if(log.Lines().begin(), log.Lines().end(), [](const LogCapture::Line& line) {
      return line.message.find("for its speed") != std::string::npos;
    });
  };

  animator->SetFloat("IdleSpeed", 3);
  Step(1, 0.2);  // 0.2 × 0.5 × 3 = 0.3 s
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.3f, 1e-5f);
  EXPECT_EQ(renderer_->GetSprite(), frames_[1]);
  // Zero is a valid factor and not taken as unset: the clip stays at 0.3 s.
  animator->SetFloat("IdleSpeed", 0);
  Step(3, 0.2);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.3f, 1e-5f) << "0 holds the state";
  EXPECT_EQ(warnings(), 2) << "a trigger and an unknown name are no speed parameters";

  for (const char* state : {"Sway", "Other"}) {
    animator->Play(state, 0, 0);
    // With the bad name ignored the state runs at its plain speed of 1, so 0.2 s of a 1 s clip is
    // 0.2. The explicit time of 0 in Play fixes where that count starts.
    Step(1, 0.2);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-5f) << state;
  }
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeAndStateInfo) {
  BuildBasic();
  basic_.states.push_back(
      State("Walk", Clip("walk", {frames_[4], frames_[5], frames_[6], frames_[7]}, 0.25f, true, 1)));
  Animator* animator = Make(basic_);
  LogCapture log;

  // The third argument is a fraction of the clip: 0.5 of 1 s is 0.5 s, where the third frame,
  // frames_[6], begins.
  animator->Play("Walk", 0, 0.5f);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("Walk"));
  EXPECT_FALSE(info.IsName("Idle"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(info.length, 1);
  EXPECT_TRUE(info.loop);
  EXPECT_EQ(renderer_->GetSprite(), frames_[6]) << "shown at once";

  animator->Play("Walk");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f) << "already playing: goes on";
  // Layer -1 is accepted like layer 0; layer 1 is refused further down.
  animator->Play("Walk", -1, 0);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0) << "with a time: restarts";
  // Nine steps of 0.25 s make 2.25 s: two whole loops and 0.25 s of the third, where the second
  // frame begins.
  Step(9, 0.25);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2.25f, 1e-4f) << "counts loops";
  EXPECT_EQ(renderer_->GetSprite(), frames_[5]);

  EXPECT_TRUE(log.Lines().empty());
  // Both calls fail with a warning and leave Walk playing. The second names a state that exists,
  // so the layer alone is the reason.
  animator->Play("Missing");
  animator->Play("Idle", 1, 0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Walk"));
  EXPECT_TRUE(log.Contains("Play('Missing'): no such state", LogLevel::kWarning));
  EXPECT_TRUE(log.Contains("only layer 0 exists", LogLevel::kWarning));

  // The state is "Hit" and its clip "hit"; looking up by clip name leads back to the state that
  // plays it.
  ASSERT_TRUE(animator->HasAnimation("hit"));
  EXPECT_FALSE(animator->HasAnimation("Hit")) << "clips go by their own names";
  EXPECT_TRUE(animator->PlayAnimationByName("hit"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hit"));
  const std::vector<AnimationClipInfo> clips = animator->Clips();
  // One clip for each state, in the order of the states: idle, hit, sing, walk.
  ASSERT_EQ(clips.size(), 4u);
  EXPECT_EQ(clips[1].name, "hit");
  EXPECT_FLOAT_EQ(clips[1].length, 0.5f);
  EXPECT_FLOAT_EQ(clips[2].length, 1 / 24.0f) << "no length: one frame interval past the last frame";
}

TEST_F(AnimatorTest, ChangeControllerRebindAndTargetRenderer) {
  BuildBasic();
  Animator* animator = Make(basic_);
  animator->SetTrigger("Sing");
  Step();
  animator->Rebind();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_FALSE(animator->IsTriggerSet("Sing"));

  AnimatorController other;
  // Names the second state, so starting in B cannot come from simply taking the first in the list.
  other.defaultState = "B";
  other.states = {State("A", Clip("a", {frames_[6]}, 1, true)), State("B", Clip("b", {frames_[7]}, 1, true))};
  // Set just before the change, to show that a waiting trigger does not carry over to a controller
  // without that parameter.
  animator->SetTrigger("Hit");
  animator->ChangeController(&other);
  EXPECT_EQ(animator->Controller(), &other);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("B")) << "the default state";
  EXPECT_EQ(renderer_->GetSprite(), frames_[7]);
  EXPECT_FALSE(animator->HasParameter("Hit"));

  GameObject* stand = GameObject::Create("Stand");
  SpriteRenderer* target = stand->AddComponent<SpriteRenderer>();
  animator->SetTargetRenderer(target);
  animator->Play("A");
  EXPECT_EQ(target->GetSprite(), frames_[6]);
  // Still B's frame from before the target was changed, though the animator now plays A.
  EXPECT_EQ(renderer_->GetSprite(), frames_[7]) << "its own renderer is left alone";
}

TEST_F(AnimatorTest, TransformKeysPoseChildrenByPathFoundAtRebind) {
  AnimatorController dance;
  // A clip without sprites, 2 s long, that only poses children.
  SpriteClip clip = Clip("wave", {}, 0.1f, true, 2);
  TransformKey start, middle;
  start.position = {0, 1, 0};
  middle.time = 1;
  middle.position = {2, 3, 0};
  middle.rotation = 90;
  middle.scale = {2, 2, 1};
  // The keys are given latest first, so the clip plays correctly only if they are sorted. No child
  // matches the path "Missing", and the other track must still work beside it.
  clip.transforms = {{"Arm/Hand", {middle, start}}, {"Missing", {start}}};
  dance.states = {State("Wave", clip)};
  Animator* animator = Make(dance);
  // The hand arrives after the controller was bound: found only once the animator binds again.
  GameObject* arm = GameObject::Create("Arm");
  arm->GetTransform()->SetParent(animator->GetTransform(), false);
  GameObject* hand = GameObject::Create("Hand");
  hand->GetTransform()->SetParent(arm->GetTransform(), false);
  hand->GetTransform()->SetLocalPosition({9, 9, 9});
  animator->Update(0);
  EXPECT_EQ(hand->GetTransform()->LocalPosition(), Vector3(9, 9, 9)) << "not bound yet";
  animator->Rebind();
  animator->Update(0);
  EXPECT_EQ(hand->GetTransform()->LocalPosition(), Vector3(0, 1, 0)) << "the first key, keys sorted by time";
  // Halfway between the keys at 0 s and 1 s: x goes from 0 to 2 and gives 1, y from 1 to 3 gives
  // 2, and the scale from 1 to 2 gives 1.5.
  animator->Update(0.5f);
  EXPECT_NEAR(hand->GetTransform()->LocalPosition().x, 1, 1e-5f) << "halfway between the keys";
  EXPECT_NEAR(hand->GetTransform()->LocalPosition().y, 2, 1e-5f);
  EXPECT_NEAR(hand->GetTransform()->LocalScale().x, 1.5f, 1e-5f);
  // Now at 1.5 s, after the last key at 1 s and before the clip's end at 2 s.
  animator->Update(1.0f);
  EXPECT_NEAR(hand->GetTransform()->LocalPosition().x, 2, 1e-5f) << "the last key holds to the end";
  EXPECT_NEAR(hand->GetTransform()->LocalRotation().z, Quaternion::Euler({0, 0, 90}).z, 1e-5f);
  // 2.25 s wraps to 0.25 s, a quarter of the way from x 0 to x 2, which is 0.5.
  animator->Update(0.75f);
  EXPECT_NEAR(hand->GetTransform()->LocalPosition().x, 0.5f, 1e-5f) << "a looping clip wraps";
}

TEST_F(AnimatorTest, AnimationEventsCallOperationsByName) {
  AnimatorController controller;
  SpriteClip walk = Clip("walk", {frames_[0], frames_[1]}, 0.5f, true, 1);
  // The events lie at 0 s and 0.5 s. Steps ending at 0.25, 0.75 and 1.25 s pass the start, the
  // middle, and then the start of the second loop, so the calls are 1, 2, 1.
  walk.events = {{0, {{}, "Footstep", Argument(1)}}, {0.5f, {{}, "Footstep", Argument(2)}}};
  SpriteClip jump = Clip("jump", {frames_[2]}, 1, false, 1);
  jump.events = {{0.2f, {{}, "Land", {}}}, {0.4f, {{}, "Footstep", Argument(3)}}};
  controller.states = {State("Walk", walk), State("Jump", jump),
                       State("Other", Clip("o", {frames_[3]}, 1, true))};
  Animator* animator = Make(controller);

  Step(1, 0.25);
  Step(1, 0.5);
  Step(1, 0.5);  // 1.25 s: the second loop's first footstep
  EXPECT_EQ(probe_->calls, (std::vector<std::string>{"Footstep 1", "Footstep 2", "Footstep 1"}));
  animator->Update(0);
  EXPECT_EQ(probe_->calls.size(), 3u) << "evaluating does not fire events";

  // An event that leaves the state ends the update: later events of that window are not run.
  probe_->calls.clear();
  probe_->onLand = [animator] { animator->Play("Other"); };
  animator->Play("Jump");
  // This one step covers both of Jump's events, at 0.2 s and 0.4 s. Land moves to Other, and
  // Footstep 3 must not follow.
  Step(1, 0.5);
  EXPECT_EQ(probe_->calls, (std::vector<std::string>{"Land"}));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Other"));
  EXPECT_EQ(renderer_->GetSprite(), frames_[3]);
}

// A controller in JSON: frames from a sprite sheet and from sprites by path, implicit triggers,
// exit time and events.
class AnimatorJsonTest : public AnimatorTest {
 protected:
  // The sheet lists its frames out of order on purpose, so that playing them in number order is
  // really tested. The checks are EXPECT because ASSERT cannot be used in a constructor.
  AnimatorJsonTest() {
    RegisterAnimationTypes();
    Resources::SetRoot(TAPLINE_TEST_DATA_DIR);
    atlas_ = std::make_unique<Texture2D>(32, 8);
    Result<std::unique_ptr<SpriteSheet>> sheet = SpriteSheet::FromXml(
        R"(<TextureAtlas>
             <SubTexture name="idle0002" x="16" y="0" width="8" height="8"/>
             <SubTexture name="idle0000" x="0" y="0" width="8" height="8"/>
             <SubTexture name="idle0001" x="8" y="0" width="8" height="8"/>
           </TextureAtlas>)",
        atlas_.get());
    EXPECT_TRUE(sheet.Ok()) << sheet.ErrorMessage();
    // Taken before the sheet is moved into Resources: the move hands over ownership but leaves the
    // object at the same address.
    sheet_ = sheet.Value().get();
    EXPECT_TRUE(Resources::Register("anim/sheets/hero", std::move(sheet).Value()).Ok());
    EXPECT_TRUE(Resources::Register("anim/sprites/hit", Sprite::Create(atlas_.get())).Ok());
  }
  // Resources are shared by the whole process, so what was registered is unloaded here and the
  // root reset for later tests. The body runs before the members are destroyed, so the atlas still
  // exists while the sprites cut from it are unloaded.
  ~AnimatorJsonTest() override {
    Resources::Unload(Resources::Load<SpriteSheet>("anim/sheets/hero"));
    Resources::Unload(Resources::Load<Sprite>("anim/sprites/hit"));
    Resources::SetRoot({});
  }

  // Owned by the fixture, while sheet_ only points at a sheet that Resources holds after Register.
  std::unique_ptr<Texture2D> atlas_;
  SpriteSheet* sheet_ = nullptr;
};

TEST_F(AnimatorJsonTest, ACharacterFromDataPlaysItsControllerFromJson) {
  // Nothing in this test adds a SpriteRenderer from code, so its type is made known here before
  // the JSON asks for it by name.
  ComponentType::Of<SpriteRenderer>();
  Result<GameObject*> built = DataDocuments::BuildObject(nlohmann::json::parse(R"({
      "name": "Hero",
      "components": [{"type": "SpriteRenderer"}, {"type": "AnimationEventProbe"},
                     {"type": "Animator", "fields": {"controller": {"asset": "anim/controllers/Hero"}}}]})"));
  ASSERT_TRUE(built.Ok()) << built.ErrorMessage();
  // The object is built from data and not by Make, so the fixture's pointers are filled in by
  // hand.
  renderer_ = built.Value()->GetComponent<SpriteRenderer>();
  probe_ = built.Value()->GetComponent<AnimationEventProbe>();
  Animator* animator = built.Value()->GetComponent<Animator>();
  // The same address shows that the field and a direct load share one controller.
  ASSERT_EQ(animator->Controller(), DataAssets::Load<AnimatorController>("anim/controllers/Hero").Get());

  const std::vector<AnimatorParameterInfo> parameters = animator->Parameters();
  ASSERT_EQ(parameters.size(), 2u);
  EXPECT_EQ(parameters[0].name, "speed");
  EXPECT_EQ(parameters[1].name, "Hit");
  EXPECT_EQ(parameters[1].type, AnimatorParameterType::Trigger);
  // Nothing has set speed yet, so 0.25 is the default read from the file.
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.25f);

  const std::vector<AnimationClipInfo> clips = animator->Clips();
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].name, "idle");
  EXPECT_FLOAT_EQ(clips[0].length, 0.3f) << "three sheet frames at 10 per second";
  EXPECT_EQ(renderer_->GetSprite(), sheet_->Find("idle0000"));
  // At 10 frames per second the second frame shows from 0.1 s to 0.2 s, and 0.15 s falls in the
  // middle of it.
  Step(1, 0.15);
  EXPECT_EQ(renderer_->GetSprite(), sheet_->Find("idle0001")) << "sheet frames in number order";

  animator->SetTrigger("Hit");
  Step(1, 0.05);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hit"));
  EXPECT_EQ(renderer_->GetSprite(), Resources::Load<Sprite>("anim/sprites/hit").Get());
  // The first step of 0.3 s fires Hit's event, and the second carries it past its exit time.
  Step(1, 0.3);
  EXPECT_EQ(probe_->calls, (std::vector<std::string>{"Footstep 7"}));
  Step(1, 0.3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle")) << "exit time";
}

TEST_F(AnimatorJsonTest, ABrokenControllerFailsClearly) {
  LogCapture log;
  // The load gives an empty result instead of a partly filled controller, and the logged path
  // leads through the indexes of state, transition and condition to the bad field.
  EXPECT_FALSE(DataAssets::Load<AnimatorController>("anim/controllers/BadMode"));
  EXPECT_TRUE(log.Contains("field 'states[0].transitions[0].conditions[0].mode", LogLevel::kError));
}

}  // namespace
}  // namespace engine
