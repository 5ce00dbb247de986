#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/sprite_clip.h"
#include "engine/core/data_asset.h"
#include "engine/core/enum_names.h"
#include "engine/core/value_type.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;

  static void Describe(RecordBuilder<AnimatorParameter>& r) {
    r.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
  }
};

// How a condition compares its parameter with the threshold. Every parameter reads as a number for
// this (a bool or a set trigger is 1): If is "not 0", IfNot is "0".
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;

  static void Describe(RecordBuilder<AnimatorCondition>& r) {
    r.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
  }
};

// A move to state `to`, taken when every condition holds, the trigger (if named) is set and the exit
// time (if used) has come. Exit time is normalised: in a looping state below 1 it comes once per loop
// as playback crosses it, otherwise it holds from that point on. The new state starts at the normalised
// `offset`. Triggers named here need no declaration among the parameters. A transition with neither
// conditions, trigger nor exit time is ignored.
struct AnimatorTransition {
  std::string to;
  std::string trigger;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float offset = 0;
  // For transitions from any state: whether one may restart the state it leads to.
  bool canTransitionToSelf = true;

  static void Describe(RecordBuilder<AnimatorTransition>& r) {
    r.Field("to", &AnimatorTransition::to)
        .Field("trigger", &AnimatorTransition::trigger)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("offset", &AnimatorTransition::offset)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
  }
};

struct AnimatorState {
  std::string name;
  SpriteClip clip;
  float speed = 1;
  std::vector<AnimatorTransition> transitions;
  // A float parameter the speed is multiplied by while the state plays, so code can fit the state to a
  // tempo; empty: none.
  std::string speedParameter;

  static void Describe(RecordBuilder<AnimatorState>& r) {
    r.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("transitions", &AnimatorState::transitions)
        .Field("speedParameter", &AnimatorState::speedParameter);
  }
};

// The states, parameters and transitions of a character's animations, as a data asset:
//   {"$type": "AnimatorController", "defaultState": "Idle", "parameters": [...],
//    "states": [{"name": "Idle", "clip": {...}, "transitions": [...]}], "anyStateTransitions": [...]}
// Transitions from any state are checked before the current state's own, each list in order.
class AnimatorController : public DataAsset {
 public:
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;

  const AnimatorState* FindState(std::string_view name) const;

  static void Describe(RecordBuilder<AnimatorController>& r) {
    r.Field("defaultState", &AnimatorController::defaultState)
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("anyStateTransitions", &AnimatorController::anyStateTransitions);
  }
};

// Makes the animation data known to data loading: the controller asset type, the sprite-sheet loader
// and the animation component types. Call once at start-up.
void RegisterAnimationTypes();

}  // namespace engine

template <>
struct engine::EnumNames<engine::AnimatorParameterType> {
  static constexpr engine::EnumName<engine::AnimatorParameterType> kNames[] = {
      {engine::AnimatorParameterType::Float, "Float"},
      {engine::AnimatorParameterType::Int, "Int"},
      {engine::AnimatorParameterType::Bool, "Bool"},
      {engine::AnimatorParameterType::Trigger, "Trigger"}};
};

template <>
struct engine::EnumNames<engine::AnimatorConditionMode> {
  static constexpr engine::EnumName<engine::AnimatorConditionMode> kNames[] = {
      {engine::AnimatorConditionMode::If, "If"},
      {engine::AnimatorConditionMode::IfNot, "IfNot"},
      {engine::AnimatorConditionMode::Greater, "Greater"},
      {engine::AnimatorConditionMode::Less, "Less"},
      {engine::AnimatorConditionMode::Equals, "Equals"},
      {engine::AnimatorConditionMode::NotEqual, "NotEqual"}};
};
