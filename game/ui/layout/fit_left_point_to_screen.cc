/*
 * Multiplies the object's scale by one factor in Start: the half-width of the camera's view over
 * the left point's padded distance from world x 0. If an input is missing or unusable, it logs an
 * error and leaves the scale alone.
 */
#include "game/ui/layout/fit_left_point_to_screen.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/catalogue/level_controller.h"

namespace tapline {

void FitLeftPointToScreen::Start() {
  const engine::Camera* camera = engine::Camera::Main();
  const engine::Transform* left = leftPoint.Get();
  const LevelController* level = LevelController::ins.Get();
  const float d = left ? padding + std::fabs(left->Position().x) : 0;
  // The negated test also refuses a NaN distance.
  if (!camera || !left || !level || !(d > 0) || engine::Screen::Width() <= 0 ||
      engine::Screen::Height() <= 0) {
    engine::Log::Error("FitLeftPointToScreen on " + ObjectName() +
                       " needs the main camera, a left point off the centre and the level controller");
    return;
  }
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  // Orthographic size 5 on a 1080 × 1920 screen gives r 0.5625 and a half-width of 2.8125; with d
  // 2.5 the scale grows by 1.125.
  const float r = level->IsPCMode() ? height / width : width / height;
  engine::Transform* transform = GetTransform();
  transform->SetLocalScale(transform->LocalScale() * (camera->OrthographicSize() * r / d));
}

void FitLeftPointToScreen::Describe(engine::TypeBuilder<FitLeftPointToScreen>& type) {
  type.Field("leftPoint", &FitLeftPointToScreen::leftPoint).Field("padding", &FitLeftPointToScreen::padding);
}

}  // namespace tapline
