#pragma once

#include "engine/core/component.h"
#include "engine/data/event_list.h"

namespace tapline {

// A lucky item on the play field; a touch activates it once, and what it grants listens to `onActivated`.
class LuckyItem : public engine::Component {
 public:
  bool isActivated = false;
  engine::EventList<> onActivated;

  void Activate() {
    if (isActivated) return;
    isActivated = true;
    onActivated.Invoke();
  }
};

}  // namespace tapline
