#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tapline {

// The week-select screen. So far: the open screen, whose presence lets a preloaded stage play its music.
class WeekSelect : public engine::Component {
 public:
  // The open screen; null when none is open.
  inline static engine::Ref<WeekSelect> ins;

  void Awake() override { ins = this; }
};

}  // namespace tapline
