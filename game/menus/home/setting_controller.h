#pragma once

#include "engine/core/component.h"

namespace tapline {

// The settings screen. So far: the two note settings that chart preparation reads, each an integer
// preference that is on above 0 (default 1).
class SettingController : public engine::Component {
 public:
  static bool IsCombineNote();
  static bool MultiNoteHitEffectEnable();
};

}  // namespace tapline
