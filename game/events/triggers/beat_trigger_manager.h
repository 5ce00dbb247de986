#pragma once

#include "engine/core/object.h"
#include "game/core/base_object_update_manager.h"
#include "game/events/triggers/beat_trigger.h"

namespace tapline {

// Hands the music clock's beat, step and section numbers (loop index 0) to the registered beat triggers
// once per frame; nothing without a running song.
class BeatTriggerManager : public BaseObjectUpdateManager<BeatTrigger> {
 public:
  // The scene's manager: each new one replaces the last.
  inline static engine::Ref<BeatTriggerManager> instance;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
};

}  // namespace tapline
