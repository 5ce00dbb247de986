/*
 * Enlarges the battle field once, on Awake, when the level controller reports PC mode.
 */
#include "game/modes/versus/battle/battle_field_layout.h"

#include "engine/core/transform.h"
#include "game/catalogue/level_controller.h"

namespace tapline {

void BattleFieldLayout::Describe(engine::TypeBuilder<BattleFieldLayout>& type) {
  type.Field("landscapeScale", &BattleFieldLayout::landscapeScale);
}

void BattleFieldLayout::Awake() {
  const LevelController* level = LevelController::ins.Get();
  if (!level || !level->IsPCMode()) return;
  const engine::Vector3 scale = GetTransform()->LocalScale();
  // Only x and y grow: with landscapeScale 1.5, a scale of (1, 1, 1) becomes (1.5, 1.5, 1).
  GetTransform()->SetLocalScale({scale.x * landscapeScale, scale.y * landscapeScale, scale.z});
}

}  // namespace tapline
