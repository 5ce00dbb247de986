#pragma once

#include "engine/core/object.h"
#include "game/core/base_object_update_manager.h"
#include "game/events/triggers/time_music_trigger.h"

namespace tapline {

// Checks the time triggers that name it once per frame against the time since the scene was loaded; it
// needs no song. A scene keeps its first one: a later one removes itself as it wakes.
class TimeLevelLoadTriggerManager : public BaseObjectUpdateManager<TimeMusicTrigger> {
 public:
  inline static engine::Ref<TimeLevelLoadTriggerManager> instance;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // A duplicate waiting for its removal at the end of the frame examines nothing meanwhile.
  bool isDuplicate_ = false;
};

}  // namespace tapline
