/*
 * Fires event lists at moments of the component's life and on Trigger. Trigger, Start and OnEnable
 * share RunWithDelay and so one delay.
 */
#include "game/core/logic_trigger.h"

#include "engine/core/wait.h"

namespace tapline {

void LogicTrigger::Describe(engine::TypeBuilder<LogicTrigger>& type) {
  type.Inherit<DoTrigger>()
      .Field("OnTrigger", &LogicTrigger::OnTrigger)
      .Field("OnStart", &LogicTrigger::OnStart)
      .Field("OnEnableEvent", &LogicTrigger::OnEnableEvent)
      .Field("OnDisableEvent", &LogicTrigger::OnDisableEvent)
      .Field("OnDestroyEvent", &LogicTrigger::OnDestroyEvent)
      .Field("delayTime_5_3", &LogicTrigger::delayTime_5_3);
}

void LogicTrigger::Trigger() {
  RunWithDelay(OnTrigger);
}

void LogicTrigger::Start() {
  RunWithDelay(OnStart);
}

void LogicTrigger::OnEnable() {
  RunWithDelay(OnEnableEvent);
}

// No delay here or in OnDestroy: these lists fire within the call itself, whatever delayTime_5_3
// holds.
void LogicTrigger::OnDisable() {
  OnDisableEvent.Invoke();
}

void LogicTrigger::OnDestroy() {
  OnDestroyEvent.Invoke();
}

void LogicTrigger::RunWithDelay(engine::EventList<>& list) {
  if (delayTime_5_3 > 0)
    StartCoroutine(RunAfter(delayTime_5_3, list));
  else
    list.Invoke();
}

// The list is held by reference, not copied, so it must outlive the wait, and entries changed
// meanwhile are the ones that fire.
engine::Routine LogicTrigger::RunAfter(float seconds, engine::EventList<>& list) {
  co_yield engine::Wait::Seconds(seconds);
  list.Invoke();
}

}  // namespace tapline
