/*
 * Paints each popup shape into a 64x64 white texture whose alpha comes from a signed distance
 * function. PopupSprite paints a shape on first request, registers it as a resource and keeps the
 * loaded sprite in a slot per shape for later calls.
 */
#include "game/ui/popups/util/popup_sprites.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/color32.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace tapline {
namespace {

constexpr int kSize = 64;

// Signed distances in texels from the texture's centre: negative inside the shape.
float Box(float x, float y, float halfWidth, float halfHeight, float radius = 0) {
  // qx and qy measure how far the point lies past a core box inset by the radius; subtracting the
  // radius at the end rounds the corners. For the panel (half size 30, radius 20), the point (30,
  // 0) gives qx 20 and qy -10, so the distance is 20 - 20 = 0, on the edge.
  const float qx = std::abs(x) - halfWidth + radius;
  const float qy = std::abs(y) - halfHeight + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Circle(float x, float y, float radius) {
  return std::hypot(x, y) - radius;
}

float Distance(PopupShape shape, float x, float y) {
  // 30 texels, which leaves a margin of 2 so the soft edge is not cut off by the texture's border.
  const float r = kSize / 2.0f - 2;
  switch (shape) {
    case PopupShape::Panel:
      return Box(x, y, r, r, kPanelBorder - 4);
    case PopupShape::Disc:
      return Circle(x, y, r);
    case PopupShape::Diamond:
      // The sum grows by about 1.414 per texel across the edge; 0.7071 brings it back to a true
      // distance, so the edge is as soft as the other shapes'.
      return (std::abs(x) + std::abs(y) - r) * 0.7071f;
    case PopupShape::Ring: {
      // A band 10 wide around radius 25, so from 20 to 30.
      const float band = std::abs(Circle(x, y, r - 5)) - 5;
      const bool gap = x > 0 && y > 0;  // one open quarter shows the turn
      // Inside the open quarter min(x, y) is the distance to the nearer axis, and the maximum cuts
      // the band there.
      return gap ? std::max(band, std::min(x, y)) : band;
    }
    case PopupShape::GameIcon: {
      float lanes = 1e9f;
      for (int lane = 0; lane < 4; ++lane)
        lanes = std::min(lanes, Box(x - (lane - 1.5f) * 11, y, 2.5f, 16, 2));
      // The maximum with a negated distance subtracts a shape: the four bars, centred at x -16.5,
      // -5.5, 5.5 and 16.5, become holes in the disc.
      return std::max(Circle(x, y, r), -lanes);
    }
    case PopupShape::NoWifi: {
      const float slash = std::abs(x - y) * 0.7071f - 3;
      const float ring = std::abs(Circle(x, y, r - 10)) - 3;
      // The minimum joins slash and ring into one shape, which is then cut out of the disc.
      return std::max(Circle(x, y, r), -std::min(slash, ring));
    }
  }
  // Reached by a value outside the enum; distance 1 paints fully transparent.
  return 1;
}

const char* NameOf(PopupShape shape) {
  switch (shape) {
    case PopupShape::Panel:
      return "panel";
    case PopupShape::Disc:
      return "disc";
    case PopupShape::Diamond:
      return "diamond";
    case PopupShape::Ring:
      return "ring";
    case PopupShape::GameIcon:
      return "game_icon";
    case PopupShape::NoWifi:
      return "no_wifi";
  }
  return "shape";
}

std::unique_ptr<engine::Sprite> Paint(PopupShape shape) {
  auto sprite = engine::Sprite::Owning(engine::Texture2D::Painted(kSize, kSize, [shape](int x, int y) {
    // Sampled at the texel's centre: x 0 becomes -31.5 and x 63 becomes 31.5, which keeps the
    // shapes symmetric.
    const float d = Distance(shape, x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f);
    // The edge fades over one texel: distance 0 gives half coverage, -0.5 or less is opaque and
    // 0.5 or more is clear.
    const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
    return engine::Color32{255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255))};
  }));
  // The rounded corners end 22 texels in (margin 2 plus radius 20), inside the 24-texel border, so
  // slicing does not stretch them.
  if (shape == PopupShape::Panel) sprite->SetBorder({kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder});
  return sprite;
}

}  // namespace

engine::Sprite* PopupSprite(PopupShape shape) {
  // Sized by the last enumerator: a shape added after NoWifi would index past the end unless this
  // changes too.
  static engine::Ref<engine::Sprite> painted[static_cast<size_t>(PopupShape::NoWifi) + 1];
  engine::Ref<engine::Sprite>& slot = painted[static_cast<size_t>(shape)];
  if (!slot) {
    const std::string path = std::string("Sprites/Popups/") + NameOf(shape);
    engine::Resources::Register(path, Paint(shape));
    slot = engine::Resources::Load<engine::Sprite>(path);
  }
  return slot.Get();
}

}  // namespace tapline
