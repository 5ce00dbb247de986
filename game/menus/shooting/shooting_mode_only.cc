/*
 * Reads the level's mode at each enable, so a change of mode while the screen stays open has no
 * effect until the next one. Without a level controller the objects are hidden.
 */
#include "game/menus/shooting/shooting_mode_only.h"

#include "game/catalogue/level_controller.h"

namespace tapline {

void ShootingModeOnly::Describe(engine::TypeBuilder<ShootingModeOnly>& type) {
  type.Field("shown", &ShootingModeOnly::shown);
}

void ShootingModeOnly::OnEnable() {
  const LevelController* level = LevelController::ins.Get();
  const bool shooting = level && level->gameMode == GameMode::FreePlayShottingGame;
  for (const engine::Ref<engine::GameObject>& object : shown)
    if (engine::GameObject* o = object.Get()) o->SetActive(shooting);
}

}  // namespace tapline
