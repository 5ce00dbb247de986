/*
 * Recomputes an even scale of at most 1 in each late update, so the widget follows changes of its
 * own size or its parent's.
 */
#include "game/ui/layout/shrink_to_fit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

void ShrinkToFit::LateUpdate() {
  auto* rect = GetGameObject()->GetComponent<engine::RectTransform>();
  engine::GameObject* parent = GetGameObject()->ParentObject();
  auto* area = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !area) return;
  const engine::Vector2 size = rect->SizeDelta();
  const engine::Rect room = area->GetRect();
  if (size.x <= 0 || size.y <= 0) return;
  // An 800 × 600 widget in a 1000 × 450 room gets min(1, 1.25, 0.75) = 0.75.
  const float scale = std::min({1.0f, room.width / size.x, room.height / size.y});
  if (GetTransform()->LocalScale().x != scale) GetTransform()->SetLocalScale({scale, scale, 1});
}

void ShrinkToFit::Describe(engine::TypeBuilder<ShrinkToFit>&) {}

}  // namespace tapline
