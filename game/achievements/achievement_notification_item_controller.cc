#include "game/achievements/achievement_notification_item_controller.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/achievements/achievement_second_icon.h"

namespace tapline {

void AchievementNotificationItemController::Describe(
    engine::TypeBuilder<AchievementNotificationItemController>& type) {
  type.Field("txtTitle", &AchievementNotificationItemController::txtTitle)
      .Field("icon", &AchievementNotificationItemController::icon)
      .Field("secondaryIcon", &AchievementNotificationItemController::secondaryIcon)
      .Field("txtContent", &AchievementNotificationItemController::txtContent);
}

void AchievementNotificationItemController::Show(const std::shared_ptr<IAchievement>& achievement) {
  shownAchievement_ = achievement;
  if (!achievement) return;
  if (engine::UiText* title = txtTitle.Get()) title->SetText(achievement->Title());
  if (engine::UiText* content = txtContent.Get()) content->SetText(achievement->Content());
  if (engine::UiImage* picture = icon.Get()) picture->SetSprite(achievement->Icon());
  // Read only with an avatar filter: without one the achievement has no second icon.
  if (engine::UiImage* second = secondaryIcon.Get())
    ShowSecondaryIcon(*second, *achievement, "Achievement notification");
  // The library's own ease and clock; nothing at its end, the item stays at scale 0 until replaced.
  engine::Tweens::Scale(GetTransform(), 0.0f, kShrinkSeconds).SetDelay(kDisplaySeconds);
}

}  // namespace tapline
