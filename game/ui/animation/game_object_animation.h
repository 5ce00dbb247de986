#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/logic_trigger.h"

namespace tapline {

// Rotations by text command from event lists (see RotationCommand for the form). A command stops every
// tween of the object's transform where it is, turns through the whole difference (beyond 360° when
// asked) and fires the logic trigger at the end of each loop. A malformed command changes nothing.
class GameObjectAnimation : public engine::Component {
 public:
  // To the given world angles.
  void RotateObject(const std::string& command);
  // By the given angles from the current world rotation, driving the local rotation.
  void RotateObjectByValue(const std::string& command);
  // An empty trigger stops the firing.
  void SetLogicTrigger(LogicTrigger* trigger);

  static void Describe(engine::TypeBuilder<GameObjectAnimation>& type);

 private:
  void Rotate(const std::string& command, bool byValue);

  engine::Ref<LogicTrigger> logicTrigger;
};

}  // namespace tapline
