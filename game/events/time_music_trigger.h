#pragma once

#include "engine/core/component.h"
#include "engine/data/event_list.h"

namespace tapline {

// A stage reaction at a song time: onTrigger runs once when the song time passes timeTrigger.
class TimeMusicTrigger : public engine::Component {
 public:
  // Song seconds.
  float timeTrigger = 0;
  bool isTriggered = false;
  engine::EventList<> onTrigger;

  // Fires once when `time` has reached timeTrigger.
  void CheckAndTrigger(float time);
  // As CheckAndTrigger, and re-arms while `time` lies before timeTrigger (the seek's replay).
  void DebugCheckAndTrigger(float time);
  // Follows the running song's time.
  void Update() override;
};

}  // namespace tapline
