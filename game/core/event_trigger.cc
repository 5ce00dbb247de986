/*
 * Fires triggers by event name. An EventTrigger is registered with the current EventTriggerManager
 * while enabled; SendEvent on either class ends in the manager's walk, where each trigger compares
 * the name with its own. Without a manager, registering and sending do nothing, so the manager's
 * Awake must come before the triggers' OnEnable.
 */
#include "game/core/event_trigger.h"

namespace tapline {

void EventTrigger::Describe(engine::TypeBuilder<EventTrigger>& type) {
  type.Inherit<LogicTrigger>()
      .Field("eventName", &EventTrigger::eventName)
      .Operation<const std::string&>("CheckAndTrigger", &EventTrigger::CheckAndTrigger)
      .Operation<const std::string&>("SendEvent", &EventTrigger::SendEvent);
}

void EventTrigger::OnEnable() {
  if (EventTriggerManager* manager = EventTriggerManager::instance.Get()) manager->AddObject(this);
}

void EventTrigger::OnDisable() {
  if (EventTriggerManager* manager = EventTriggerManager::instance.Get()) manager->RemoveObject(this);
}

void EventTrigger::CheckAndTrigger(const std::string& name) {
  // The match is exact, including case.
  if (name == eventName) Trigger();
}

void EventTrigger::SendEvent(const std::string& name) {
  if (EventTriggerManager* manager = EventTriggerManager::instance.Get()) manager->SendEvent(name);
}

void EventTriggerManager::Awake() {
  instance = this;
}

void EventTriggerManager::OnDestroy() {
  instance.Reset();
}

void EventTriggerManager::SendEvent(const std::string& name) {
  ForEachRegistered([&name](EventTrigger& trigger) { trigger.CheckAndTrigger(name); });
}

}  // namespace tapline
