/*
 * Finds the back button that a touch would really hit and clicks it. PressTopmost walks all
 * markers, and for each one Reachable picks points on the button's rectangle while ReachableAt
 * raycasts them through the event system. The sort position of the hit then decides between
 * candidates, so a button covered at its test points never competes.
 */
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

// Where a hit on the button sorts, when a touch at `point` (world units) reaches it.
std::optional<std::tuple<int, int>> ReachableAt(const engine::GameObject& object,
                                                const engine::Camera* camera, engine::Vector3 point) {
  // Without a camera the world corners are used as screen coordinates directly.
  const engine::Vector2 screen = camera ? camera->WorldToScreenPoint(point).XY() : point.XY();
  const std::vector<engine::RaycastResult> hits = engine::EventSystem::Current().RaycastAll(screen);
  if (hits.empty()) return std::nullopt;
  const engine::RaycastResult& top = hits.front();
  // Only the front hit counts. If something else lies over the button, the handler found is
  // another object or none, and the point is not reachable.
  if (engine::EventSystem::FindHandler<engine::IPointerClickHandler>(top.gameObject.Get()) != &object)
    return std::nullopt;
  return std::make_tuple(top.canvasRank, top.depth);
}

std::optional<std::tuple<int, int>> Reachable(const BackButton& marker, engine::Button& button) {
  engine::GameObject* object = button.GetGameObject();
  engine::RectTransform* rect = engine::RectTransform::Of(*object);
  if (!rect || !button.IsInteractable()) return std::nullopt;
  const engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = canvas ? canvas->ViewCamera() : nullptr;
  const auto corners = rect->GetWorldCorners();
  // Corners 0 and 2 are opposite: (0, 0) and (200, 100) give the centre (100, 50), and the 0.02
  // step below then tests (2, 1) for the first corner.
  const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  if (auto at = ReachableAt(*object, camera, centre); at || !marker.aroundBox) return at;
  // Just inside each corner, where the box does not reach.
  for (const engine::Vector3& corner : corners)
    if (auto at = ReachableAt(*object, camera, corner + (centre - corner) * 0.02f)) return at;
  return std::nullopt;
}

}  // namespace

bool BackButton::PressTopmost() {
  engine::Button* chosen = nullptr;
  // Tuples compare by canvas rank first and depth second, so (2, 0) beats (1, 9). On a tie the
  // marker found first stays.
  std::tuple<int, int> highest{-1, -1};
  for (BackButton* marker : engine::FindObjectsOfType<BackButton>()) {
    auto* button = marker->GetComponent<engine::Button>();
    if (!button || !marker->IsActiveAndEnabled()) continue;
    if (const auto at = Reachable(*marker, *button); at && *at > highest) {
      highest = *at;
      chosen = button;
    }
  }
  if (!chosen) return false;
  // Invoked after the search, so listeners that open, close or destroy objects cannot disturb the
  // loop.
  chosen->onClick.Invoke();
  return true;
}

}  // namespace tapline
