#pragma once

#include <optional>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/rect.h"

namespace tapline {

// The screen area `camera` draws the pictures under `root` in (hidden ones too), `rise` world units higher;
// none without a picture.
std::optional<engine::Rect> DrawnArea(const engine::GameObject& root, const engine::Camera& camera,
                                      float rise = 0);

}  // namespace tapline
