#pragma once

#include "engine/math/vector.h"

namespace tapline {

// Where a widget sits in its parent: its anchors, in fractions of the parent's size.
struct Anchors {
  engine::Vector2 min, max;
};

}  // namespace tapline
