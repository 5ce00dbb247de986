#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/ui/detection/trigger_list.h"

namespace tapline {

class TimeLevelLoadTriggerManager;

// Fires its actions once, when a time passes timeTrigger. It does no per-frame work itself: while enabled
// it is registered with the scene's TimeMusicTriggerManager (song time) and, when set, with its own
// TimeLevelLoadTriggerManager (time since the scene loaded), as they stand when it is enabled.
class TimeMusicTrigger : public engine::Component {
 public:
  // Seconds.
  float timeTrigger = 0;
  TriggerList listTrigger;
  // Below 1: every action in list order; else that many actions picked at random (clamped and kept).
  int numTriggerRandom = 0;
  engine::Ref<TimeLevelLoadTriggerManager> timeLevelLoadTriggerManager;
  bool isTriggered = false;

  static void Describe(engine::TypeBuilder<TimeMusicTrigger>& type);

  float TimeTrigger() const { return timeTrigger; }

  // Fires once when `time` is strictly above timeTrigger; the flag is set before any action runs.
  void CheckAndTrigger(float time);
  // As CheckAndTrigger, and re-arms when `time` lies strictly before timeTrigger (the seek's replay).
  void DebugCheckAndTrigger(float time);
  // Marks the trigger fired, without its actions, once `time` has passed timeTrigger.
  void SkipAll(float time);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void TriggerAll();
  void TriggerRandom();
};

}  // namespace tapline
