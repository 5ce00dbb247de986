#include "game/gameplay/show_prop_placement.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/rect.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/drawn_area.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/music_time_bar.h"

namespace tapline {
namespace {

// Screen pixels between the bars and a prop put under them.
constexpr float kGap = 8;

// The screen area a HUD widget draws in, hidden or not (the bars hide while a stage sequence plays): its
// rect and its own shown parts' (the health bar's icons stand out above and below it).
std::optional<engine::Rect> WidgetArea(engine::GameObject* widget) {
  if (!widget) return std::nullopt;
  std::optional<engine::Rect> area;
  for (engine::RectTransform* part : widget->GetComponentsInChildren<engine::RectTransform>(true)) {
    if (part->GetGameObject() != widget && !part->GetGameObject()->ActiveSelf()) continue;
    const auto corners = part->GetWorldCorners();
    const engine::Rect r = engine::Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    area = area ? engine::Rect::MinMax(std::min(area->x, r.x), std::min(area->y, r.y),
                                       std::max(area->XMax(), r.XMax()), std::max(area->YMax(), r.YMax()))
                : r;
  }
  return area;
}

}  // namespace

void ShowPropPlacement::LateUpdate() {
  engine::Transform* prop = GetTransform();
  if (!hasHome_) {
    home_ = prop->LocalPosition();
    hasHome_ = true;
  }
  const GameController* game = GameController::THIS.Get();
  if (!game || !game->mapCamera || !game->mainCamera || !game->tTapArea) return;
  std::vector<engine::Rect> bars;
  if (game->healthBar)
    if (auto area = WidgetArea(game->healthBar->GetGameObject())) bars.push_back(*area);
  if (game->timeBar)
    if (auto area = WidgetArea(game->timeBar->GetGameObject())) bars.push_back(*area);
  prop->SetLocalPosition(home_);
  const engine::Camera& stage = *game->mapCamera;
  const std::optional<engine::Rect> shown = DrawnArea(*GetGameObject(), stage);
  const std::optional<engine::Rect> lanes = DrawnArea(*game->tTapArea->GetGameObject(), *game->mainCamera);
  if (!shown || !lanes ||
      std::none_of(bars.begin(), bars.end(), [&](const engine::Rect& bar) { return bar.Overlaps(*shown); }))
    return;
  float barsFoot = static_cast<float>(engine::Screen::Height());
  for (const engine::Rect& bar : bars) barsFoot = std::min(barsFoot, bar.y);
  const float width = static_cast<float>(engine::Screen::Width());
  // The side of the stage's middle its place is on (the middle itself goes right), whatever the camera
  // follows, so two props never share a column.
  const bool left = home_.x < 0;
  const float columnMiddle = left ? lanes->x / 2 : (lanes->XMax() + width) / 2;
  const engine::Vector2 to{columnMiddle, barsFoot - kGap - shown->height / 2};
  prop->SetPosition(prop->Position() + stage.ScreenToWorldPoint(to) -
                    stage.ScreenToWorldPoint(shown->Center()));
}

}  // namespace tapline
