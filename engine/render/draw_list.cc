#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Angles within a hair of a right angle become exact, so the device takes its lossless paths.
float SnapAngle(float degrees) {
  const float nearest = std::round(degrees / 90.0f) * 90.0f;
  return std::fabs(degrees - nearest) < 1e-3f ? nearest : degrees;
}
}  // namespace

void DrawItem::SetQuad(Vector2 lowerLeft, Vector2 lowerRight, Vector2 upperLeft) {
  const Vector2 u = lowerRight - lowerLeft;
  const Vector2 v = upperLeft - lowerLeft;
  const Vector2 centre = lowerLeft + (u + v) * 0.5f;
  const float w = u.Magnitude(), h = v.Magnitude();
  float angle = std::atan2(u.y, u.x) * kDegrees;
  bool mirrorX = false;
  // A mirrored quad is the texture flipped upside down within the rotated frame.
  bool mirrorY = u.x * v.y - u.y * v.x < 0;
  // Half a turn is both flips: keep the angle small.
  if (std::fabs(angle) > 90.0f) {
    angle += angle > 0 ? -180.0f : 180.0f;
    mirrorX = !mirrorX;
    mirrorY = !mirrorY;
  }
  dest = {centre.x - w / 2, centre.y - h / 2, w, h};
  rotation = SnapAngle(angle);
  flipX = mirrorX;
  flipY = mirrorY;
}

Rect DrawItem::Extent() const {
  if (rotation == 0) return dest;
  const float radians = rotation / kDegrees;
  const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
  const float w = dest.width * c + dest.height * s, h = dest.width * s + dest.height * c;
  const Vector2 centre = dest.Center();
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

void DrawList::Sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
}

}  // namespace engine
