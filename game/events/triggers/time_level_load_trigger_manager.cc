/*
 * Checks registered triggers against the time since level load, and keeps the first live instance
 * by having a later one destroy itself.
 */
#include "game/events/triggers/time_level_load_trigger_manager.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace tapline {

void TimeLevelLoadTriggerManager::Awake() {
  if (instance) {
    isDuplicate_ = true;
    engine::Destroy(this);
    return;
  }
  instance = this;
}

void TimeLevelLoadTriggerManager::OnDestroy() {
  // A duplicate is not the stored instance, so its removal leaves the first one in place.
  if (instance.Get() == this) instance.Reset();
}

void TimeLevelLoadTriggerManager::Update() {
  if (isDuplicate_ || objects.empty()) return;
  const float time = engine::Time::TimeSinceLevelLoad();
  ForEachRegistered([time](TimeMusicTrigger& trigger) { trigger.CheckAndTrigger(time); });
}

}  // namespace tapline
