/*
 * Turns a canvas's pixel size into a positive, finite scale factor, starting from the constant
 * factor and replacing it only in ScaleWithScreenSize mode with positive sizes on both sides.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
  type.Field("uiScaleMode", &CanvasScaler::scaleMode_)
      .Field("scaleFactor", &CanvasScaler::scaleFactor_)
      .Field("referenceResolution", &CanvasScaler::referenceResolution_)
      .Field("screenMatchMode", &CanvasScaler::matchMode_)
      .Field("matchWidthOrHeight", &CanvasScaler::match_)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_);
}

float CanvasScaler::ScaleFor(Vector2 pixels) const {
  float scale = scaleFactor_;
  if (scaleMode_ == ScaleMode::ScaleWithScreenSize && referenceResolution_.x > 0 &&
      referenceResolution_.y > 0 && pixels.x > 0 && pixels.y > 0) {
    const float byWidth = pixels.x / referenceResolution_.x;
    const float byHeight = pixels.y / referenceResolution_.y;
    switch (matchMode_) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        const float t = std::clamp(match_, 0.0f, 1.0f);
        // Averages the logarithms so that halving and doubling cancel out: 400x1200 pixels on an
        // 800x600 reference gives 0.5 and 2, and a match of 0.5 yields 1, where a plain average
        // would yield 1.25.
        scale = std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
        break;
      }
      case ScreenMatchMode::Expand:
        scale = std::min(byWidth, byHeight);
        break;
      case ScreenMatchMode::Shrink:
        scale = std::max(byWidth, byHeight);
        break;
    }
  }
  return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

}  // namespace engine
