/*
 * Chooses which way round the reference pair is passed to the scaler, leaving the field itself
 * unchanged; without a scaler on the object it does nothing.
 */
#include "game/ui/layout/d_canvas_scaler_handler.h"

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas_scaler.h"

namespace tapline {

void DCanvasScalerHandler::Start() {
  engine::CanvasScaler* scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler) return;
  const float a = m_ReferenceResolution.x, b = m_ReferenceResolution.y;
  const bool landscape = engine::Screen::IsWide();
  // For 1080 x 1920, a wide screen fails a > b and gets 1920 x 1080.
  const bool keep = landscape ? a > b : a <= b;
  scaler->SetReferenceResolution(keep ? engine::Vector2{a, b} : engine::Vector2{b, a});
}

void DCanvasScalerHandler::Describe(engine::TypeBuilder<DCanvasScalerHandler>& type) {
  type.Field("m_ReferenceResolution", &DCanvasScalerHandler::m_ReferenceResolution);
}

}  // namespace tapline
