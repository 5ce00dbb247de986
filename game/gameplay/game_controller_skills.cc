/*
 * Shows the player character's active skills in the skill row and gives each one the controller
 * and the health bar as targets.
 */
#include <vector>

#include "game/cosmetics/character_resource_handle.h"
#include "game/cosmetics/skills/skill_interfaces.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"

namespace tapline {

// LoadGameCor calls this after the player and health bar have loaded, because both are read here.
void GameController::ShowCharacterSkills() {
  const MapData* map = mapData.Get();
  const Character* player = map ? map->myPlayer.Get() : nullptr;
  SkillContainerController* row = skillContainer.Get();
  if (!player || !player->characterResource || !row) return;
  std::vector<IActiveSkill*> active;
  // The cast gives null for empty entries and for skills of other kinds, so both are left out.
  for (const engine::Ref<BaseSkill>& skill : player->characterResource->Skills())
    if (auto* kind = dynamic_cast<IActiveSkill*>(skill.Get())) active.push_back(kind);
  row->Show(std::vector<ISkill*>(active.begin(), active.end()), true, nullptr);
  for (IActiveSkill* skill : active) {
    skill->SetTarget(this);
    skill->SetTarget(healthBar.Get());
  }
}

}  // namespace tapline
