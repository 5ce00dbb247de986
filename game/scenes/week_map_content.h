#pragma once

#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace tapline {

class WeekProgressionUI;

// The week map of the week-clear panels between the anchors of `parent`, hidden until a panel shows it:
// a masked horizontal scroll view whose row of week cells is copied from a mod-list week cell.
WeekProgressionUI* ComposeWeekMap(engine::Transform* parent, engine::Vector2 anchorMin,
                                  engine::Vector2 anchorMax);

}  // namespace tapline
