#include "game/modes/versus/battle/battle_slot_hud.h"

#include <optional>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

void BattleSlotHud::Describe(engine::TypeBuilder<BattleSlotHud>& type) {
  type.Field("slot", &BattleSlotHud::slot).Field("worldOffset", &BattleSlotHud::worldOffset);
}

void BattleSlotHud::LateUpdate() {
  const engine::Transform* followed = slot.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (!followed || !camera) return;
  const engine::Vector3 at = camera->WorldToScreenPoint(followed->Position() + worldOffset);
  const engine::Transform* parent = GetTransform()->Parent();
  auto* area = parent ? engine::RectTransform::Of(*parent->GetGameObject()) : nullptr;
  if (!area) return;
  // The screen's canvas is drawn over the screen: no camera maps its points.
  if (const std::optional<engine::Vector2> local = area->ScreenPointToLocalPoint({at.x, at.y}, nullptr))
    GetTransform()->SetLocalPosition({local->x, local->y, 0});
}

}  // namespace tapline
