#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Picks the scale factor of the root canvas on its object: a constant one, or the one that maps the
// reference resolution onto the screen. Matching blends (in log space) between fitting the width (0) and
// the height (1); Expand keeps the whole reference area visible, Shrink fills the screen with it.
class CanvasScaler : public Component {
 public:
  ScaleMode UiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
  ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = match; }
  // Sprite pixels per canvas unit at a sprite's own pixels per unit: how sprites size images natively.
  float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

  // The factor for a canvas of `pixels`; never 0 or negative (1 then).
  float ScaleFor(Vector2 pixels) const;

  static void Describe(TypeBuilder<CanvasScaler>& type);

 private:
  ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vector2 referenceResolution_{800, 600};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0;
  float referencePixelsPerUnit_ = 100;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ScaleMode> {
  static constexpr engine::EnumName<engine::ScaleMode> kNames[] = {
      {engine::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
      {engine::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

template <>
struct engine::EnumNames<engine::ScreenMatchMode> {
  static constexpr engine::EnumName<engine::ScreenMatchMode> kNames[] = {
      {engine::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
      {engine::ScreenMatchMode::Expand, "Expand"},
      {engine::ScreenMatchMode::Shrink, "Shrink"}};
};
