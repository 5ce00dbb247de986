#include "game/scenes/banner_strip_content.h"

#include "engine/core/game_object.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

BannerArea* AddArea(engine::RectTransform* strip, engine::RectTransform* raised) {
  auto* area = strip->GetGameObject()->AddComponent<BannerArea>();
  area->listReposition = {raised};
  return area;
}

}  // namespace

BannerArea* MakeBannerArea(engine::Transform* parent, engine::RectTransform* raised) {
  engine::RectTransform* strip = MakeRect("BannerArea", parent, {0, 0}, {1, 0});
  strip->SetPivot({0.5f, 0});
  return AddArea(strip, raised);
}

BannerArea* RaiseAboveBanner(engine::RectTransform* panel, engine::Color color) {
  // Anchored at the panel's foot and growing downwards: once the panel stands on the strip's top, the
  // area spans the strip itself.
  engine::RectTransform* foot = MakePanel("BannerArea", panel->GetTransform(), {0, 0}, {1, 0}, color, true);
  foot->SetPivot({0.5f, 1});
  return AddArea(foot, panel);
}

}  // namespace tapline
