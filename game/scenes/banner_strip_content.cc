/*
 * Makes the rects that keep content clear of the bottom banner. Each pairs a banner component with
 * the rect it has to raise: a strip raises a neighbouring area, while a content area raises
 * itself.
 */
#include "game/scenes/banner_strip_content.h"

#include "engine/core/game_object.h"
#include "game/ads/banner_clearance.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/layout/canvas_helper.h"

namespace tapline {

BannerArea* MakeBannerArea(engine::Transform* parent, engine::RectTransform* raised) {
  // Both vertical anchors are 0, so the strip has no height of its own; with the pivot at its
  // foot, a height given later grows upwards.
  engine::RectTransform* strip = MakeRect("BannerArea", parent, {0, 0}, {1, 0});
  strip->SetPivot({0.5f, 0});
  auto* area = strip->GetGameObject()->AddComponent<BannerArea>();
  area->listReposition = {raised};
  return area;
}

engine::Transform* MakeScreenArea(engine::Canvas* canvas) {
  // Made before the helper, which looks for it when it is added.
  engine::RectTransform* area = MakeRect("SafeArea", canvas->GetTransform(), {0, 0}, {1, 1});
  canvas->GetGameObject()->AddComponent<CanvasHelper>();
  MakeBannerArea(canvas->GetTransform(), area);
  return area->GetTransform();
}

engine::Transform* MakeStripClearArea(engine::Transform* parent) {
  engine::RectTransform* area = MakeRect("Content", parent, {0, 0}, {1, 1});
  area->GetGameObject()->AddComponent<BannerClearance>()->raised = {area};
  return area->GetTransform();
}

}  // namespace tapline
