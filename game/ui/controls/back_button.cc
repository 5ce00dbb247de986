#include "game/ui/controls/back_button.h"

#include <optional>
#include <tuple>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

namespace {

// Where a hit on the button sorts, when a touch at its centre reaches it.
std::optional<std::tuple<int, int>> ReachableAt(engine::Button& button) {
  engine::GameObject* object = button.GetGameObject();
  engine::RectTransform* rect = engine::RectTransform::Of(*object);
  if (!rect || !button.IsInteractable()) return std::nullopt;
  const engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = canvas ? canvas->ViewCamera() : nullptr;
  const auto corners = rect->GetWorldCorners();
  const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  const engine::Vector2 screen = camera ? camera->WorldToScreenPoint(centre).XY() : centre.XY();
  const std::vector<engine::RaycastResult> hits = engine::EventSystem::Current().RaycastAll(screen);
  if (hits.empty()) return std::nullopt;
  const engine::RaycastResult& top = hits.front();
  if (engine::EventSystem::FindHandler<engine::IPointerClickHandler>(top.gameObject.Get()) != object)
    return std::nullopt;
  return std::make_tuple(top.canvasRank, top.depth);
}

}  // namespace

bool BackButton::PressTopmost() {
  engine::Button* chosen = nullptr;
  std::tuple<int, int> highest{-1, -1};
  for (BackButton* marker : engine::FindObjectsOfType<BackButton>()) {
    auto* button = marker->GetComponent<engine::Button>();
    if (!button || !marker->IsActiveAndEnabled()) continue;
    if (const auto at = ReachableAt(*button); at && *at > highest) {
      highest = *at;
      chosen = button;
    }
  }
  if (!chosen) return false;
  chosen->onClick.Invoke();
  return true;
}

}  // namespace tapline
