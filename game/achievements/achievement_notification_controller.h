#pragma once

#include <memory>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/achievements/achievement_notification_item_controller.h"
#include "game/achievements/i_achievement.h"

namespace tapline {

// The layer that shows newly collected achievements: one item per achievement of a batch, all appearing
// together and shrinking away after their display time. It keeps no queue: a non-empty batch replaces the
// items of the one before, an empty batch changes nothing.
class AchievementNotificationController : public engine::Component {
 public:
  engine::Ref<engine::Transform> collectedAchievementContainer;
  // One item; carries an AchievementNotificationItemController.
  engine::Ref<engine::GameObject> collectedAchievementPrefab;

  // The old items go at the end of the frame; the new ones and the layer show in this one.
  void Show(const std::vector<std::shared_ptr<IAchievement>>& achievements);
  // A new item under the container; null (logged) when the template has no item controller.
  AchievementNotificationItemController* BindToUI(const std::shared_ptr<IAchievement>& achievement);
  void Hide();

  static void Describe(engine::TypeBuilder<AchievementNotificationController>& type);
};

}  // namespace tapline
