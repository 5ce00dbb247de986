/*
 * Carries a widget's position to world space in two steps: through the interface camera to a
 * screen point, then through the world camera to a point at a given depth. UIToWorld wraps this
 * for its referenced objects, using the depth of z 0, and moves the world object there. Each
 * conversion is logged.
 */
#include "game/ui/popups/util/ui_to_world.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace tapline {
namespace {

std::string Text(engine::Vector3 v) {
  char buffer[96];
  // snprintf stops at the buffer's end, so very large coordinates are logged cut short.
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buffer;
}

std::string Text(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

float DistanceFromZ0(const engine::Camera& camera) {
  // Uses z alone, so it equals the view depth of the z 0 plane for a camera that looks along the z
  // axis.
  return std::fabs(camera.GetTransform()->Position().z);
}

}  // namespace

// The widget must not be null, nor the world camera, which is used without a test; the interface
// camera may be.
engine::Vector3 UIToWorldUtil::ToWorldPosition(engine::RectTransform* widget, engine::Camera* uiCamera,
                                               engine::Camera* worldCamera, float planeDistance) {
  const engine::Vector3 world = widget->GetTransform()->Position();
  const engine::Vector3 screen = uiCamera ? uiCamera->WorldToScreenPoint(world) : world;
  // Done before the conversion and the log, so both use the resolved distance: a camera at z -10
  // turns 0 into 10.
  if (planeDistance == 0) planeDistance = DistanceFromZ0(*worldCamera);
  // The screen point's own z is replaced, as here z means the depth in front of the world camera.
  const engine::Vector3 point =
      worldCamera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, planeDistance));
  engine::Log::Info("Screen position: " + Text(screen) + " World position: " + Text(point) +
                    " planeDistance: " + Text(planeDistance));
  return point;
}

void UIToWorld::UpdatePosition() {
  if (!uiElement || !targetCamera || !worldObject) return;
  const float distance = DistanceFromZ0(*targetCamera);
  const engine::Vector3 point =
      UIToWorldUtil::ToWorldPosition(uiElement.Get(), uiCamera.Get(), targetCamera.Get(), distance);
  worldObject->GetTransform()->SetPosition(point);
  engine::Log::Info("World position: " + Text(point) +
                    " desiredZPosition: 0 planeDistance: " + Text(distance));
}

void UIToWorld::Describe(engine::TypeBuilder<UIToWorld>& type) {
  type.Field("uiElement", &UIToWorld::uiElement)
      .Field("uiCamera", &UIToWorld::uiCamera)
      .Field("targetCamera", &UIToWorld::targetCamera)
      .Field("worldObject", &UIToWorld::worldObject)
      .Operation("UpdatePosition", &UIToWorld::UpdatePosition);
}

}  // namespace tapline
