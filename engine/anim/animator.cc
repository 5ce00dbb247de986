/*
 * Runs an animator controller as a state machine that works on indexes instead of names. Bind
 * compiles the controller's parameters, states and transitions into mutable tables, and the public
 * calls that need them go through EnsureBound first, so the tables follow a changed controller
 * even in const readers. Setters only store parameter values; Update later advances the time,
 * fires events, tests transitions against those values and shows the frame. Enter is the one place
 * a state is started, and its entry counter lets Update notice that an event moved the animator.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// Counts how often playback has passed the exit point, less one. With exit time 0.75, moving from
// 1.7 to 1.8 goes from floor(0.95) = 0 to floor(1.05) = 1, so the point was crossed; before the
// first crossing the result is -1.
float ExitPoint(float normalized, float exitTime) {
  return std::floor(normalized - exitTime);
}

// If and IfNot ignore the threshold. Equals and NotEqual compare floats exactly, which suits
// integers, bools and triggers better than computed values.
bool Compare(float value, AnimatorConditionMode mode, float threshold) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return value != 0;
    case AnimatorConditionMode::IfNot:
      return value == 0;
    case AnimatorConditionMode::Greater:
      return value > threshold;
    case AnimatorConditionMode::Less:
      return value < threshold;
    case AnimatorConditionMode::Equals:
      return value == threshold;
    case AnimatorConditionMode::NotEqual:
      return value != threshold;
  }
  return false;
}

std::string ControllerLabel(const AnimatorController& controller) {
  return "animator controller '" + controller.Name() + "'";
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller_)
      .Field("targetRenderer", &Animator::targetRenderer_)
      .Field("speed", &Animator::speed_)
      .Operation("SetTrigger", &Animator::SetTrigger)
      .Operation("ResetTrigger", &Animator::ResetTrigger)
      .Operation("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
      .Operation("Rebind", &Animator::Rebind);
}

// Rebinds even if an earlier call already bound the tables, so parameter values and triggers set
// before Awake are reset here.
void Animator::Awake() {
  Rebind();
}

void Animator::Update() {
  Update(Time::DeltaTime());
}

// Passing the controller already in use still restarts everything, since the rebind is
// unconditional.
void Animator::ChangeController(AnimatorController* controller) {
  controller_ = controller;
  Rebind();
}

SpriteRenderer* Animator::TargetRenderer() const {
  if (SpriteRenderer* target = targetRenderer_.Get()) return target;
  return GetComponent<SpriteRenderer>();
}

// The flag tells "bound to no controller" from "never bound"; comparing the references alone would
// take a fresh animator without a controller as bound.
void Animator::EnsureBound() const {
  if (!isBound_ || bound_ != controller_) Bind();
}

void Animator::Rebind() {
  Bind();
}

// The order matters: parameters and triggers come first, then all states, then transitions,
// because Compile turns names into indexes of the two finished tables. Everything held from the
// old tables, including Parameter pointers and State references, is invalid afterwards.
void Animator::Bind() const {
  isBound_ = true;
  bound_ = controller_;
  parameters_.clear();
  states_.clear();
  anyStateTransitions_.clear();
  current_ = -1;
  stateTime_ = 0;
  // Counted here as well as in Enter, so an Update in progress notices a rebind that ends without
  // a state.
  ++entries_;
  const AnimatorController* controller = controller_.Get();
  // With no controller the animator stays bound but has no current state, and Update and ShowFrame
  // then return at once.
  if (!controller) return;

  for (const AnimatorParameter& p : controller->parameters) {
    // The first parameter of a name wins; later ones are skipped with a warning.
    if (p.name.empty() || FindParameter(p.name) >= 0) {
      Log::Warning(ControllerLabel(*controller) + ": parameter '" + p.name + "' is unnamed or repeated");
      continue;
    }
    // The default applies to bools only, so a declared trigger starts unset whatever its asset
    // says.
    parameters_.push_back({p.name, p.type, p.defaultFloat, p.defaultInt,
                           p.type == AnimatorParameterType::Bool && p.defaultBool});
  }
  // Adds triggers that transitions name but the controller does not declare. A name already
  // present keeps its declared type.
  auto declareTrigger = [&](const AnimatorTransition& t) {
    if (!t.trigger.empty() && FindParameter(t.trigger) < 0)
      parameters_.push_back({t.trigger, AnimatorParameterType::Trigger});
  };
  std::for_each(controller->anyStateTransitions.begin(), controller->anyStateTransitions.end(),
                declareTrigger);
  for (const AnimatorState& s : controller->states)
    std::for_each(s.transitions.begin(), s.transitions.end(), declareTrigger);

  // Each authored state gets an entry, even if its name repeats, so indexes here match
  // controller->states; the loop below depends on that.
  for (const AnimatorState& s : controller->states) {
    State& state = states_.emplace_back();
    state.name = s.name;
    state.timeline = ClipTimeline(s.clip);
    state.speed = std::isfinite(s.speed) ? s.speed : 1;
    // One entry per curve, in curve order, even when the path finds nothing: ShowFrame uses the
    // same index to ask the timeline for the pose.
    for (const TransformCurve& curve : s.clip.transforms)
      state.posed.emplace_back(GetTransform()->Find(curve.path));
  }
  // A second pass, because a transition may lead to a state that comes later in the list.
  for (size_t i = 0; i < states_.size(); ++i) {
    const AnimatorState& authored = controller->states[i];
    states_[i].transitions = Compile(authored.transitions, authored.name);
    if (authored.speedParameter.empty()) continue;
    const int parameter = FindParameter(authored.speedParameter);
    if (parameter >= 0 && parameters_[parameter].type == AnimatorParameterType::Float)
      states_[i].speedParameter = parameter;
    else
      Log::Warning(ControllerLabel(*controller) + ": state '" + authored.name + "' has no float parameter '" +
                   authored.speedParameter + "' for its speed");
  }
  anyStateTransitions_ = Compile(controller->anyStateTransitions, "any state");

  if (states_.empty()) return;
  int start = 0;
  if (!controller->defaultState.empty()) {
    start = FindState(controller->defaultState);
    if (start < 0) {
      Log::Warning(ControllerLabel(*controller) + ": default state '" + controller->defaultState +
                   "' does not exist; starting in '" + states_[0].name + "'");
      start = 0;
    }
  }
  Enter(start, 0);
  ShowFrame();
}

// Resolves names to indexes and drops transitions that cannot be used, keeping the order of the
// rest, which decides priority in Update. Reads controller_ without a null check, so it may run
// only after Bind has made one.
std::vector<Animator::Transition> Animator::Compile(const std::vector<AnimatorTransition>& transitions,
                                                    const std::string& from) const {
  const std::string label = ControllerLabel(*controller_) + ": transition from '" + from + "'";
  std::vector<Transition> compiled;
  for (const AnimatorTransition& t : transitions) {
    const int to = FindState(t.to);
    if (to < 0) {
      Log::Warning(label + " leads to unknown state '" + t.to + "'");
      continue;
    }
    // With nothing to wait for, such a transition would hold on every update.
    if (t.trigger.empty() && t.conditions.empty() && !t.hasExitTime) {
      Log::Warning(label + " to '" + t.to + "' has no trigger, condition or exit time");
      continue;
    }
    Transition out{to,
                   t.trigger.empty() ? -1 : FindParameter(t.trigger),
                   {},
                   t.hasExitTime,
                   t.exitTime,
                   std::isfinite(t.offset) ? std::max(t.offset, 0.0f) : 0,
                   t.canTransitionToSelf};
    for (const AnimatorCondition& c : t.conditions) {
      const int parameter = FindParameter(c.parameter);
      if (parameter < 0)
        Log::Warning(label + " to '" + t.to + "' tests unknown parameter '" + c.parameter + "'");
      // An unknown parameter is kept as -1, which makes the transition never hold. Dropping the
      // condition instead would let the transition fire on its remaining tests.
      out.conditions.push_back({parameter, c.mode, c.threshold});
    }
    compiled.push_back(std::move(out));
  }
  return compiled;
}

int Animator::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Gives null for an unknown name and for a parameter of another type, which is how setters become
// no-ops and getters return 0 or false. The pointer lasts only until the next Bind.
const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  EnsureBound();
  const int index = FindParameter(name);
  return index >= 0 && parameters_[index].type == type ? &parameters_[index] : nullptr;
}

Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) {
  return const_cast<Parameter*>(std::as_const(*this).Find(name, type));
}

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::SetTrigger(const std::string& name) {
  if (Parameter* p = Find(name, AnimatorParameterType::Trigger)) p->boolValue = true;
}

// Stores the start as a point in time rather than an age, so the wait until the next update is
// added by itself. At time 12.00 with alreadyRun 0.01 the start is 11.99; consumed at 12.02, it
// gives 0.03 seconds. A negative alreadyRun counts as 0.
void Animator::SetTriggerFrom(const std::string& name, float alreadyRun) {
  Parameter* p = Find(name, AnimatorParameterType::Trigger);
  if (!p) return;
  p->boolValue = true;
  p->startedAt = Time::State().time - std::max(0.0f, alreadyRun);
}

void Animator::ResetTrigger(const std::string& name) {
  if (Parameter* p = Find(name, AnimatorParameterType::Trigger)) p->boolValue = false;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Float)) p->floatValue = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Int)) p->intValue = value;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Bool)) p->boolValue = value;
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Float);
  return p ? p->floatValue : 0;
}

int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Int);
  return p ? p->intValue : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Bool);
  return p && p->boolValue;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Trigger);
  return p && p->boolValue;
}

bool Animator::HasParameter(std::string_view name) const {
  EnsureBound();
  return FindParameter(name) >= 0;
}

std::vector<AnimatorParameterInfo> Animator::Parameters() const {
  EnsureBound();
  std::vector<AnimatorParameterInfo> out;
  for (const Parameter& p : parameters_) out.push_back({p.name, p.type});
  return out;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  EnsureBound();
  if (layer != 0 && layer != -1) {
    Log::Warning(ToString() + ": Play('" + state + "') on layer " + std::to_string(layer) +
                 ": only layer 0 exists");
    return;
  }
  const int index = FindState(state);
  if (index < 0) {
    Log::Warning(ToString() + ": Play('" + state + "'): no such state");
    return;
  }
  if (normalizedTime == kKeepTime) {
    // Returns without Enter, so the time runs on and an Update that is firing events does not see
    // a state change.
    if (index == current_) return ShowFrame();
    normalizedTime = 0;
  }
  // NaN and infinite times start the state at 0, as negative ones do.
  Enter(index, std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0);
  ShowFrame();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  EnsureBound();
  if (current_ < 0 || (layer != 0 && layer != -1)) return {};
  const State& s = states_[current_];
  const float length = s.timeline.Length();
  return {s.name, stateTime_ / length, length, s.speed, s.timeline.Loop()};
}

std::vector<AnimationClipInfo> Animator::Clips() const {
  EnsureBound();
  std::vector<AnimationClipInfo> out;
  for (const State& s : states_) out.push_back({s.timeline.Name(), s.timeline.Length()});
  return out;
}

bool Animator::HasAnimation(std::string_view clip) const {
  EnsureBound();
  return std::any_of(states_.begin(), states_.end(),
                     [&](const State& s) { return s.timeline.Name() == clip; });
}

// Matches clip names, not state names, and restarts the state even if it is already playing.
bool Animator::PlayAnimationByName(std::string_view clip) {
  EnsureBound();
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].timeline.Name() != clip) continue;
    Enter(static_cast<int>(i), 0);
    ShowFrame();
    return true;
  }
  return false;
}

// Turns normalised time into seconds: 0.5 in a clip of 0.8 seconds starts at 0.4. The index must
// be valid, and callers show the frame themselves.
void Animator::Enter(int state, float normalizedTime) const {
  current_ = state;
  stateTime_ = normalizedTime * states_[state].timeline.Length();
  ++entries_;
}

// Tests trigger, conditions and exit time together without changing anything; triggers are cleared
// only by Consume once a transition is chosen, so a failed test leaves them waiting.
bool Animator::Holds(const Transition& t, float fromNormalized, float toNormalized) const {
  if (t.trigger >= 0 && !parameters_[t.trigger].boolValue) return false;
  for (const Condition& c : t.conditions) {
    if (c.parameter < 0) return false;
    const Parameter& p = parameters_[c.parameter];
    const float value = p.type == AnimatorParameterType::Float ? p.floatValue
                        : p.type == AnimatorParameterType::Int ? static_cast<float>(p.intValue)
                                                               : (p.boolValue ? 1.0f : 0.0f);
    if (!Compare(value, c.mode, c.threshold)) return false;
  }
  if (!t.hasExitTime) return true;
  // In a looping clip the exit point must be crossed within this update, so an Update(0) never
  // meets it. An exit time of 1 or more falls through to the plain test and keeps holding once
  // reached.
  if (states_[current_].timeline.Loop() && t.exitTime < 1)
    return toNormalized >= t.exitTime &&
           ExitPoint(toNormalized, t.exitTime) > ExitPoint(fromNormalized, t.exitTime);
  return toNormalized >= t.exitTime;
}

// Clears triggers used as conditions as well as the named one, but leaves bool conditions alone.
// If several carry a start, the longest elapsed time is returned.
float Animator::Consume(const Transition& t) {
  double run = 0;
  const auto consume = [&](Parameter& trigger) {
    trigger.boolValue = false;
    if (!std::isnan(trigger.startedAt)) run = std::max(run, Time::State().time - trigger.startedAt);
    trigger.startedAt = std::numeric_limits<double>::quiet_NaN();
  };
  if (t.trigger >= 0) consume(parameters_[t.trigger]);
  for (const Condition& c : t.conditions)
    if (c.parameter >= 0 && parameters_[c.parameter].type == AnimatorParameterType::Trigger)
      consume(parameters_[c.parameter]);
  return static_cast<float>(run);
}

// A parameter that is NaN or infinite counts as 1, so it cannot spoil the state time; 0 and
// negative values pass through.
float Animator::SpeedMultiplier(const State& state) const {
  const float parameter = state.speedParameter >= 0 ? parameters_[state.speedParameter].floatValue : 1;
  return std::isfinite(parameter) ? parameter : 1;
}

void Animator::Update(float deltaTime) {
  EnsureBound();
  if (current_ < 0) return;
  const State& state = states_[current_];
  const float from = stateTime_;
  // Negative speeds play backwards but stop at the start of the state.
  const float to = std::max(0.0f, from + deltaTime * speed_ * state.speed * SpeedMultiplier(state));
  stateTime_ = to;
  // Events fire only when time moves forward, not when it is paused or reversed.
  if (to > from) {
    const Ref<Animator> self(this);
    // An event may call Play or rebind, and a rebind destroys the State that the local reference
    // names. A changed count ends the update before that reference is used again, and skips this
    // update's transitions.
    const unsigned entries = entries_;
    for (const AnimationEvent& event : state.timeline.EventsBetween(from, to)) {
      FireAnimationEvent(event, GetGameObject());
      // An event may have destroyed this animator or moved it to another state.
      if (!self) return;
      if (entries != entries_) return ShowFrame();
    }
  }

  const float length = state.timeline.Length();
  const float fromNormalized = from / length, toNormalized = to / length;
  const Transition* taken = nullptr;
  // Any-state transitions go first and the first match wins. One that may not restart its own
  // target is passed over while that state plays.
  for (const Transition& t : anyStateTransitions_)
    if ((t.canTransitionToSelf || t.to != current_) && Holds(t, fromNormalized, toNormalized)) {
      taken = &t;
      break;
    }
  if (!taken)
    for (const Transition& t : state.transitions)
      if (Holds(t, fromNormalized, toNormalized)) {
        taken = &t;
        break;
      }
  if (taken) {
    const float run = Consume(*taken);
    Enter(taken->to, taken->offset);
    // current_ is already the new state here, so the carried time runs at that state's speed: 0.03
    // seconds at speed 2 enters it 0.06 seconds past its offset. Events before that point are not
    // fired.
    stateTime_ += run * speed_ * states_[current_].speed * SpeedMultiplier(states_[current_]);
  }
  // A carried start counts only up to the first update after it was set.
  for (Parameter& p : parameters_) p.startedAt = std::numeric_limits<double>::quiet_NaN();
  ShowFrame();
}

// Applies the current time to the sprite and posed children without advancing anything, so
// repeated calls are harmless. A clip without frames leaves the sprite as it is.
void Animator::ShowFrame() const {
  if (current_ < 0) return;
  const ClipTimeline& timeline = states_[current_].timeline;
  SpriteRenderer* renderer = TargetRenderer();
  if (renderer && timeline.HasFrames()) renderer->SetSprite(timeline.SpriteAt(stateTime_));
  const std::vector<Ref<Transform>>& posed = states_[current_].posed;
  for (size_t i = 0; i < posed.size(); ++i) {
    Transform* child = posed[i].Get();
    // Null when the curve's path named no child; the other curves still apply.
    if (!child) continue;
    const TransformKey pose = timeline.PoseAt(i, stateTime_);
    child->SetLocalPosition(pose.position);
    child->SetLocalRotation(Quaternion::Euler({0, 0, pose.rotation}));
    child->SetLocalScale(pose.scale);
  }
}

}  // namespace engine
