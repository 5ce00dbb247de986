#pragma once

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/menus/home/achievement_list_controller.h"

namespace tapline {

// The mode select's achievement centre: the panel with its list. Opening it rebuilds the list and reports
// the visit; the mode select hides it whenever it opens a sub-screen.
class AchievementCenterController : public engine::Component {
 public:
  static constexpr const char* kMenuName = "Achievement";

  engine::Ref<AchievementListController> achievementListController;

  void ShowAchievementList();

  static void Describe(engine::TypeBuilder<AchievementCenterController>& type);
};

}  // namespace tapline
