#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/base_object_update_manager.h"
#include "game/core/logic_trigger.h"

namespace tapline {

// A logic trigger that also fires when an event of its name is sent through the scene's
// EventTriggerManager. It is registered while enabled, provided a manager existed when it was enabled;
// it runs neither the enable nor the disable list.
class EventTrigger : public LogicTrigger {
 public:
  std::string eventName;

  static void Describe(engine::TypeBuilder<EventTrigger>& type);

  void OnEnable() override;
  void OnDisable() override;

  // Triggers when the name is this trigger's own (ordinal comparison).
  void CheckAndTrigger(const std::string& name);
  // Sends a name through the scene's manager; this trigger's own name plays no part.
  void SendEvent(const std::string& name);
};

// Offers sent event names to the registered event triggers, in registration order.
class EventTriggerManager : public BaseObjectUpdateManager<EventTrigger> {
 public:
  // The manager of the running scene: set by each manager that wakes, cleared when any is destroyed.
  inline static engine::Ref<EventTriggerManager> instance;

  void Awake() override;
  void OnDestroy() override;
  void Update() override {}

  // Walks the triggers registered when the send began, by position, skipping destroyed ones. A list that
  // sends another event is handled inside this one, depth first; one that removes triggers shortens the
  // walk instead of reading past the list.
  void SendEvent(const std::string& name);
};

}  // namespace tapline
