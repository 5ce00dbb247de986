#pragma once

#include "engine/core/transform.h"

namespace tapline {

// The week-clear notice over Home's menu: a shaded panel with the update button, hidden until its
// controller's start finds the required weeks complete.
void ComposeForceUpdateNotice(engine::Transform* canvas);

}  // namespace tapline
