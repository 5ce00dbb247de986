#pragma once

#include "engine/core/object.h"
#include "game/core/base_object_update_manager.h"
#include "game/events/triggers/time_music_trigger.h"

namespace tapline {

// Checks the registered time triggers once per frame against the running song's play time; nothing
// without a running song.
class TimeMusicTriggerManager : public BaseObjectUpdateManager<TimeMusicTrigger> {
 public:
  // The scene's manager: each new one replaces the last.
  inline static engine::Ref<TimeMusicTriggerManager> instance;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
};

}  // namespace tapline
