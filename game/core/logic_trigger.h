#pragma once

#include "engine/core/component_type.h"
#include "engine/data/event_list.h"
#include "engine/routine/routine.h"
#include "game/core/do_trigger.h"

namespace tapline {

// Runs data-set event lists when it is triggered, starts, is enabled, disabled or destroyed. With a delay
// above 0 the first three run that long (scaled game time) after their cause, each cause in a routine of
// its own; the routines end with the object, so a list still waiting when the object is deactivated or
// destroyed never runs. Disabling and destruction run their lists at once.
class LogicTrigger : public DoTrigger {
 public:
  engine::EventList<> OnTrigger;
  engine::EventList<> OnStart;
  engine::EventList<> OnEnableEvent;
  engine::EventList<> OnDisableEvent;
  engine::EventList<> OnDestroyEvent;
  float delayTime_5_3 = 0;

  static void Describe(engine::TypeBuilder<LogicTrigger>& type);

  void Trigger() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // At once, or after the delay read now.
  void RunWithDelay(engine::EventList<>& list);

 private:
  engine::Routine RunAfter(float seconds, engine::EventList<>& list);
};

}  // namespace tapline
