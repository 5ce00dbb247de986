#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/sprite_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

// Where layer 0 of an animator is.
struct AnimatorStateInfo {
  std::string name;
  // Seconds in the state over the clip's length: past 1 once the clip has played through (the integer
  // part counts loops).
  float normalizedTime = 0;
  float length = 0;
  float speed = 1;  // the state's own multiplier
  bool loop = false;

  bool IsName(std::string_view state) const { return !name.empty() && name == state; }
};

struct AnimatorParameterInfo {
  std::string name;
  AnimatorParameterType type;
};

struct AnimationClipInfo {
  std::string name;
  float length;
};

// Plays an AnimatorController on its object: each frame it moves the current state's clip on by the
// scaled delta time × speed × the state's speed (× its speed parameter, when it names one), runs the clip's
// events, takes the first transition that holds (one per update) and sets the sprite of the target renderer
// (the object's own SpriteRenderer unless one is set).
//
// Parameters are those the controller declares plus the triggers its transitions name. A set trigger
// stays set until a transition consumes it or ResetTrigger; setting or reading a parameter the controller
// does not have, or of another type, does nothing (reads give 0 / false) — unknown triggers are ignored
// silently, so callers need not know which characters react to which.
class Animator : public Component {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  AnimatorController* Controller() const { return controller_.Get(); }
  // Replaces the controller at run time; parameters and state start afresh (Rebind).
  void ChangeController(AnimatorController* controller);
  // Null: the object's own SpriteRenderer.
  void SetTargetRenderer(SpriteRenderer* renderer) { targetRenderer_ = renderer; }
  SpriteRenderer* TargetRenderer() const;

  void SetTrigger(const std::string& name);
  // The same for an animation that counts as started `alreadyRun` seconds ago (a beat heard part of a
  // frame before the tick): the state the trigger leads to is entered that far in, and further by the
  // time until the animator's next update when it has already run this frame. A trigger that waits past
  // that update starts its state from its offset as SetTrigger's does.
  void SetTriggerFrom(const std::string& name, float alreadyRun);
  void ResetTrigger(const std::string& name);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  // Whether a trigger is set and waiting.
  bool IsTriggerSet(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  std::vector<AnimatorParameterInfo> Parameters() const;

  // Switches to `state` now and shows its frame. Without a time, a state that is already playing goes
  // on where it is; with one (normalised, clamped to 0 and up) it starts there. Only layer 0 exists
  // (-1 means it too). An unknown state is logged and changes nothing.
  void Play(const std::string& state) { Play(state, -1, kKeepTime); }
  void Play(const std::string& state, int layer, float normalizedTime);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

  // 0 freezes the frame; transitions are still taken.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // The clips of the controller's states, in state order.
  std::vector<AnimationClipInfo> Clips() const;
  bool HasAnimation(std::string_view clip) const;
  // Plays, from its start, the first state whose clip has this name; false when none has.
  bool PlayAnimationByName(std::string_view clip);

  // Rebuilds from the controller: default parameter values, no triggers set, the default state at its
  // start, its first frame shown; the clips' transform paths are looked up again below the object (a
  // path that names no child is skipped).
  void Rebind();
  // Moves on by `deltaTime` seconds (before speeds); Update(0) evaluates the transitions and the frame
  // at the current time.
  void Update(float deltaTime);

  void Awake() override;
  void Update() override;

  static void Describe(TypeBuilder<Animator>& t);

 private:
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;  // bools and triggers
    // A trigger's start on the scaled frame clock, while it waits for the next update; NaN: none.
    double startedAt = std::numeric_limits<double>::quiet_NaN();
  };
  struct Condition {
    int parameter;  // -1: unknown, never holds
    AnimatorConditionMode mode;
    float threshold;
  };
  struct Transition {
    int to;
    int trigger;  // -1: none
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    float offset;
    bool canTransitionToSelf;
  };
  struct State {
    std::string name;
    ClipTimeline timeline;
    float speed;
    std::vector<Transition> transitions;
    int speedParameter = -1;            // a float parameter; -1: none
    std::vector<Ref<Transform>> posed;  // per transform curve of the clip; null when its path is missing
  };

  // The compiled form of the controller is built on first need and whenever the controller changed.
  void EnsureBound() const;
  void Bind() const;
  std::vector<Transition> Compile(const std::vector<AnimatorTransition>& transitions,
                                  const std::string& from) const;
  int FindParameter(std::string_view name) const;
  Parameter* Find(std::string_view name, AnimatorParameterType type);
  const Parameter* Find(std::string_view name, AnimatorParameterType type) const;
  int FindState(std::string_view name) const;
  bool Holds(const Transition& transition, float fromNormalized, float toNormalized) const;
  // Consumes the transition's triggers; returns how long ago the animation one of them carries started,
  // seconds, or 0.
  float Consume(const Transition& transition);
  void Enter(int state, float normalizedTime) const;
  // The state's speed parameter's value, 1 without one.
  float SpeedMultiplier(const State& state) const;
  void ShowFrame() const;

  Ref<AnimatorController> controller_;
  Ref<SpriteRenderer> targetRenderer_;
  float speed_ = 1;

  mutable Ref<AnimatorController> bound_;  // the controller the compiled data below comes from
  mutable bool isBound_ = false;
  mutable std::vector<Parameter> parameters_;
  mutable std::vector<State> states_;
  mutable std::vector<Transition> anyStateTransitions_;
  mutable int current_ = -1;
  mutable float stateTime_ = 0;   // seconds into the current state, after speeds
  mutable unsigned entries_ = 0;  // counts state entries, so an update sees when an event moved it
};

}  // namespace engine
