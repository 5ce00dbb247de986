/*
 * Fires an action list once when a supplied time passes timeTrigger, with isTriggered as the
 * latch. The managers it registers with on enable supply the time, and the check runs the whole
 * list or a random pick. SkipAll sets the latch without firing, and DebugCheckAndTrigger clears it
 * when time has gone back.
 */
#include "game/events/triggers/time_music_trigger.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/text/number_format.h"
#include "game/core/debug_logger.h"
#include "game/core/random_extensions.h"
#include "game/events/triggers/time_level_load_trigger_manager.h"
#include "game/events/triggers/time_music_trigger_manager.h"

namespace tapline {

void TimeMusicTrigger::Describe(engine::TypeBuilder<TimeMusicTrigger>& type) {
  type.Field("timeTrigger", &TimeMusicTrigger::timeTrigger)
      .Field("listTrigger", &TimeMusicTrigger::listTrigger)
      .Field("numTriggerRandom", &TimeMusicTrigger::numTriggerRandom)
      .Field("timeLevelLoadTriggerManager", &TimeMusicTrigger::timeLevelLoadTriggerManager)
      .Field("isTriggered", &TimeMusicTrigger::isTriggered)
      .Operation<float>("CheckAndTrigger", &TimeMusicTrigger::CheckAndTrigger)
      .Operation<float>("SkipAll", &TimeMusicTrigger::SkipAll);
}

void TimeMusicTrigger::CheckAndTrigger(float time) {
  // Written so that a NaN time never fires.
  if (!(time > timeTrigger) || isTriggered) return;
  // Set first so that an action which calls CheckAndTrigger again returns at the guard instead of
  // recursing.
  isTriggered = true;
  if (numTriggerRandom < 1)
    TriggerAll();
  else
    TriggerRandom();
}

void TimeMusicTrigger::DebugCheckAndTrigger(float time) {
  CheckAndTrigger(time);
  // With timeTrigger 10, a check at 12 fires, a seek to 8 clears the flag and a later 11 fires
  // again; exactly 10 neither fires nor re-arms.
  if (time < timeTrigger && isTriggered) isTriggered = false;
}

void TimeMusicTrigger::SkipAll(float time) {
  if (time > timeTrigger && !isTriggered) isTriggered = true;
}

void TimeMusicTrigger::OnEnable() {
  // Registered with both managers, the trigger fires for whichever clock passes timeTrigger first,
  // and the shared flag stops the other.
  if (TimeMusicTriggerManager* manager = TimeMusicTriggerManager::instance.Get()) manager->AddObject(this);
  if (TimeLevelLoadTriggerManager* manager = timeLevelLoadTriggerManager.Get()) manager->AddObject(this);
}

void TimeMusicTrigger::OnDisable() {
  if (TimeMusicTriggerManager* manager = TimeMusicTriggerManager::instance.Get()) manager->RemoveObject(this);
  if (TimeLevelLoadTriggerManager* manager = timeLevelLoadTriggerManager.Get()) manager->RemoveObject(this);
}

void TimeMusicTrigger::TriggerAll() {
  DebugLogger::Log("TimeMusicTrigger Trigger :  - time : " + engine::NumberFormat::ToString(timeTrigger) +
                   " name : " + GetGameObject()->Name());
  FireTriggers(listTrigger);
}

void TimeMusicTrigger::TriggerRandom() {
  // An empty list makes the stored count 0, so a later firing takes the TriggerAll branch.
  numTriggerRandom = std::min(numTriggerRandom, static_cast<int>(listTrigger.size()));
  for (const engine::Ref<DoTrigger>& entry : RandomExtensions::TakeRandom(listTrigger, numTriggerRandom))
    if (DoTrigger* trigger = entry.Get()) trigger->Trigger();
}

}  // namespace tapline
