/*
 * Keeps a world object standing where the main camera sees a canvas widget, updated in each late
 * update. Place projects the widget onto the plane z 0 and, if a ceiling is set, shrinks the
 * object to fit the height between the two. FigureHeight supplies the unscaled height, whose
 * maximum so far is kept in `tallest_`.
 */
#include "game/ui/layout/widget_world_anchor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"

namespace tapline {

void WidgetWorldAnchor::LateUpdate() {
  Place();
}

namespace {

// Where the main camera sees a point of the widget's canvas, on the world's plane z 0.
engine::Vector3 OnWorldPlane(const engine::RectTransform& rect, engine::Vector3 point,
                             const engine::Camera& camera) {
  const engine::Canvas* canvas = rect.GetGameObject()->GetComponentInParent<engine::Canvas>();
  const engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  // On a canvas drawn by its own camera, positions are world points and must become screen points
  // first; otherwise the point is used as it is.
  if (root && root->GetRenderMode() == engine::RenderMode::ScreenSpaceCamera && root->WorldCamera())
    point = root->WorldCamera()->WorldToScreenPoint(point);
  // The depth for the conversion is the camera's distance from the plane z 0.
  point.z = std::fabs(camera.GetTransform()->Position().z);
  engine::Vector3 world = camera.ScreenToWorldPoint(point);
  world.z = 0;
  return world;
}

// However short the band, the figure stays recognisable.
constexpr float kLeastScale = 0.2f;

}  // namespace

void WidgetWorldAnchor::Place() {
  engine::RectTransform* rect = widget.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (!rect || !camera) return;
  const engine::Vector3 foot = OnWorldPlane(*rect, rect->GetTransform()->Position(), *camera);
  GetTransform()->SetPosition(foot);
  engine::RectTransform* top = ceiling.Get();
  if (!top) return;
  // Keeping the maximum stops the scale from changing with each animation frame's height.
  tallest_ = std::max(tallest_, FigureHeight());
  if (tallest_ <= 0) return;
  const float room = OnWorldPlane(*top, top->GetWorldCorners()[0], *camera).y - foot.y;
  // Room 3 for a height of 4 gives 0.75; negative room gives 0.2.
  const float scale = std::clamp(room / tallest_, kLeastScale, 1.0f);
  GetTransform()->SetLocalScale({scale, scale, 1});
}

float WidgetWorldAnchor::FigureHeight() {
  const float scale = GetTransform()->LocalScale().y;
  if (scale <= 0) return 0;
  engine::Transform* self = GetTransform();
  float height = 0;
  for (engine::SpriteRenderer* sprite : GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!sprite->IsActiveAndEnabled() || !sprite->GetSprite()) continue;
    engine::Transform* part = sprite->GetTransform();
    while (part->Parent() && part->Parent() != self) part = part->Parent();
    // Dividing by the current scale keeps the last frame's shrinking out of the result: a top at 3
    // over a part at 1, at scale 0.5, counts as 4.
    height = std::max(height, (sprite->WorldBounds().Max().y - part->Position().y) / scale);
  }
  return height;
}

void WidgetWorldAnchor::Describe(engine::TypeBuilder<WidgetWorldAnchor>& type) {
  type.Field("widget", &WidgetWorldAnchor::widget).Field("ceiling", &WidgetWorldAnchor::ceiling);
}

}  // namespace tapline
