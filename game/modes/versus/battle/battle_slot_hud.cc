/*
 * Projects a slot's world point through the main camera into the parent rectangle's local space
 * each late update, then matches the widget's scale to the slot's size on screen. Position comes
 * first, so it still follows when the scale cannot be worked out.
 */
#include "game/modes/versus/battle/battle_slot_hud.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

void BattleSlotHud::Describe(engine::TypeBuilder<BattleSlotHud>& type) {
  type.Field("slot", &BattleSlotHud::slot)
      .Field("offset", &BattleSlotHud::offset)
      .Field("canvasUnitsPerSlotUnit", &BattleSlotHud::canvasUnitsPerSlotUnit);
}

void BattleSlotHud::LateUpdate() {
  const engine::Transform* followed = slot.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (!followed || !camera) return;
  const float slotScale = followed->LossyScale().y;
  const engine::Vector3 at = camera->WorldToScreenPoint(followed->Position() + offset * slotScale);
  const engine::Transform* parent = GetTransform()->Parent();
  auto* area = parent ? engine::RectTransform::Of(*parent->GetGameObject()) : nullptr;
  if (!area) return;
  // The screen's canvas is drawn over the screen: no camera maps its points.
  if (const std::optional<engine::Vector2> local = area->ScreenPointToLocalPoint({at.x, at.y}, nullptr))
    GetTransform()->SetLocalPosition({local->x, local->y, 0});
  const engine::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
  const float size = camera->OrthographicSize();
  // These values are divisors below; when one is unusable the last scale stays.
  if (!canvas || canvas->ScaleFactor() <= 0 || size <= 0 || canvasUnitsPerSlotUnit <= 0) return;
  // An orthographic camera shows 2 * size world units over its height: 1080 pixels at size 5 and
  // canvas factor 1 give 108 canvas units per world unit. With slot scale 1 and 80 units per slot
  // unit, the widget is drawn at 1.35.
  const float perWorldUnit = static_cast<float>(camera->PixelHeight()) / (2 * size) / canvas->ScaleFactor();
  const float scale = perWorldUnit * slotScale / canvasUnitsPerSlotUnit;
  GetTransform()->SetLocalScale({scale, scale, 1});
}

}  // namespace tapline
