#pragma once

#include "engine/core/event_list.h"

namespace tapline {

// A component beside a button that presses it from elsewhere (a world sprite's tap); found by a cast.
class ITapSource {
 public:
  virtual ~ITapSource() = default;
  virtual engine::EventList<>& TapEvent() = 0;
};

}  // namespace tapline
