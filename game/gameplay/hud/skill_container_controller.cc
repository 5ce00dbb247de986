/*
 * Rebuilds a row of skill buttons from a template each time it is shown. Show clears the old
 * buttons before it checks its references, so a missing template leaves an empty row, not a stale
 * one.
 */
#include "game/gameplay/hud/skill_container_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/common_util.h"

namespace tapline {

void SkillContainerController::Describe(engine::TypeBuilder<SkillContainerController>& type) {
  type.Field("container", &SkillContainerController::container)
      .Field("itemTemplate", &SkillContainerController::itemTemplate);
}

void SkillContainerController::Show(const std::vector<ISkill*>& skills, bool canTrigger,
                                    SkillItemController::ClickCallback onClick) {
  Clear();
  engine::Transform* parent = container.Get();
  const SkillItemController* original = itemTemplate.Get();
  if (!parent || !original) {
    if (!skills.empty()) engine::Log::Error("The skill row has no container or button template");
    return;
  }
  for (ISkill* skill : skills) {
    SkillItemController* item = engine::Instantiate(original);
    // The button is filled and placed under the row before it is activated, so it first appears
    // complete.
    item->Show(skill, canTrigger, onClick);
    CommonUtil::SetParentResetScale(item->GetTransform(), parent);
    item->GetGameObject()->SetActive(true);
  }
}

void SkillContainerController::Hide() {
  GetGameObject()->SetActive(false);
}

// Finds buttons by component under the container, not from a list. Keep the template outside the
// container, or it could be destroyed with them.
void SkillContainerController::Clear() {
  engine::Transform* parent = container.Get();
  if (!parent) return;
  // Hidden at once, so the row lays out only the buttons that stay while these wait for the frame's end.
  for (SkillItemController* item : parent->GetGameObject()->GetComponentsInChildren<SkillItemController>()) {
    item->GetGameObject()->SetActive(false);
    engine::Destroy(item->GetGameObject());
  }
}

}  // namespace tapline
