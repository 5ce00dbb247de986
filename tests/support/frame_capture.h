#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/image/image.h"
#include "engine/render/rect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"

namespace engine::testing {

// Lays out the canvases, draws a frame through the world's renderer and keeps it as
// "<test temp folder>/<folder>/<name>.png" for review. A label the frame shows cut at its box's top or
// bottom fails the test, so every screen captured stays readable.
Image CaptureFrame(World& world, const std::string& folder, const std::string& name);

// The rect's area in screen pixels (y up), on an overlay canvas or on one drawn by a camera.
Rect ScreenRect(RectTransform& rect);
// The sprite's drawn area in screen pixels as `camera` sees it.
Rect ScreenRect(const SpriteRenderer& sprite, const Camera& camera);
// The area the shown sprites under `root` draw, in screen pixels as `camera` sees them; none when none shows.
std::optional<Rect> DrawnArea(GameObject& root, const Camera& camera);
// Whether all of the sprite's drawn area lies on a screen of `width` × `height` pixels.
bool ShowsWhole(const SpriteRenderer& sprite, const Camera& camera, int width, int height);

// How many pixels of the rect's screen area (clipped to the frame) pass `lit`, which reads RGBA.
int PixelsIn(const Image& frame, RectTransform& rect, const std::function<bool(const uint8_t*)>& lit);
// The same over an area in screen pixels (y up).
int PixelsIn(const Image& frame, const Rect& area, const std::function<bool(const uint8_t*)>& lit);

}  // namespace engine::testing
