#pragma once

#include <memory>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/achievements/achievement_collection.h"
#include "game/achievements/i_achievement.h"
#include "game/menus/home/achievement_item_controller.h"

namespace tapline {

// The scrolling list of the achievement centre, rebuilt from nothing on every Show: one row per listed
// achievement, the collected ones first, each group in collection order.
class AchievementListController : public engine::Component {
 public:
  // One row; carries an AchievementItemController.
  engine::Ref<engine::GameObject> achievementItemPrefab;
  engine::Ref<engine::Transform> achievementContainer;
  std::string collectionResourcePath;

  // Every row exists when it returns. The old rows go at the end of the frame.
  void Show();
  // A new row after the rows present; null (logged) when the template has no row controller.
  AchievementItemController* BindToUI(const std::shared_ptr<IAchievement>& achievement);

  const AchievementCollection* LoadedCollection() const { return loadedCollection_.Get(); }

  static void Describe(engine::TypeBuilder<AchievementListController>& type);

 private:
  engine::Routine Rebuild();

  engine::Ref<AchievementCollection> loadedCollection_;
};

}  // namespace tapline
