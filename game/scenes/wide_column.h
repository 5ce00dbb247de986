#pragma once

#include <string>

#include "engine/core/transform.h"

namespace tapline {

// What a portrait layout spreads over the whole width: on a wide screen a centred column of the parent's
// middle `width` holds it, so lists and their rows keep the shape they have on a phone; on a tall screen the
// parent itself.
engine::Transform* WideColumn(const std::string& name, engine::Transform* parent, float width = 0.5f);

}  // namespace tapline
