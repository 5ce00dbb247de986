#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/gameplay/hud/skill_item_controller.h"

namespace tapline {

// A row of skill buttons: a copy of the template per skill, in the given order, under `container`.
class SkillContainerController : public engine::Component {
 public:
  engine::Ref<engine::Transform> container;
  engine::Ref<SkillItemController> itemTemplate;

  static void Describe(engine::TypeBuilder<SkillContainerController>& type);

  // Replaces the row's buttons; whether the row shows is left as it is.
  void Show(const std::vector<ISkill*>& skills, bool canTrigger, SkillItemController::ClickCallback onClick);
  void Hide();
  // Destroys the buttons at the end of the frame.
  void Clear();
};

}  // namespace tapline
