/*
 * Compares the screen's shape with the reference layout and sets the scaler's match value to 1 for
 * height or 0 for width, working again when the width differs from the last one handled.
 */
#include "game/ui/popups/util/canvas_scale_match_modifier.h"

#include "engine/platform/screen.h"
#include "engine/services/services.h"
#include "engine/ui/canvas.h"

namespace tapline {

void CanvasScaleMatchModifier::Awake() {
  canvasScaler = GetComponent<engine::CanvasScaler>();
  UpdateScaleFactor();
}

void CanvasScaleMatchModifier::Update() {
  if (engine::Services::Device().IsEditor()) UpdateScaleFactor();
}

void CanvasScaleMatchModifier::UpdateScaleFactor() {
  const engine::Vector2 size = GetScreenSize();
  // A missing scaler returns before the width is stored, so a later call can still do the work.
  if (size.x == lastScreenWidth || !canvasScaler) return;
  lastScreenWidth = size.x;
  // The left side is the screen height in layout units once the widths match: 1536x2048 gives 853,
  // under 1137.78, so height is matched; 1080x2400 gives 1422, so width is.
  const bool heightOffScreen = size.y * ReferenceResolution.x / size.x < ReferenceResolution.y;
  canvasScaler->SetMatchWidthOrHeight(heightOffScreen ? 1.0f : 0.0f);
  engine::Canvas::ForceUpdateCanvases();
}

engine::Vector2 CanvasScaleMatchModifier::GetScreenSize() {
  return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

void CanvasScaleMatchModifier::Describe(engine::TypeBuilder<CanvasScaleMatchModifier>& type) {
  type.Field("ReferenceResolution", &CanvasScaleMatchModifier::ReferenceResolution)
      .Field("lastScreenWidth", &CanvasScaleMatchModifier::lastScreenWidth)
      .Field("canvasScaler", &CanvasScaleMatchModifier::canvasScaler)
      .Operation("UpdateScaleFactor", &CanvasScaleMatchModifier::UpdateScaleFactor);
}

}  // namespace tapline
