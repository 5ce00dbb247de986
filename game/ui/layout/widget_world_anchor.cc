#include "game/ui/layout/widget_world_anchor.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace tapline {

void WidgetWorldAnchor::LateUpdate() {
  Place();
}

void WidgetWorldAnchor::Place() {
  engine::RectTransform* rect = widget.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (!rect || !camera) return;
  engine::Vector3 screen = rect->GetTransform()->Position();
  const engine::Canvas* canvas = rect->GetGameObject()->GetComponentInParent<engine::Canvas>();
  const engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  if (root && root->GetRenderMode() == engine::RenderMode::ScreenSpaceCamera && root->WorldCamera())
    screen = root->WorldCamera()->WorldToScreenPoint(screen);
  screen.z = std::fabs(camera->GetTransform()->Position().z);
  engine::Vector3 point = camera->ScreenToWorldPoint(screen);
  point.z = 0;
  GetTransform()->SetPosition(point);
}

void WidgetWorldAnchor::Describe(engine::TypeBuilder<WidgetWorldAnchor>& type) {
  type.Field("widget", &WidgetWorldAnchor::widget);
}

}  // namespace tapline
