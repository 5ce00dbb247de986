#include "game/achievements/achievement_notification_item_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"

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
  if (engine::UiImage* second = secondaryIcon.Get()) {
    // Asked only with an avatar filter: without one the achievement cannot give a second icon.
    const bool avatar = achievement->UseAvatarAchievementFilter();
    second->GetGameObject()->SetActive(avatar);
    if (avatar) {
      engine::Result<engine::Sprite*> sprite = achievement->SecondaryIcon();
      if (sprite)
        second->SetSprite(*sprite);
      else
        engine::Log::Error("Achievement notification: " + sprite.ErrorMessage());
    }
  }
  // The library's own ease and clock; nothing at its end, the item stays at scale 0 until replaced.
  engine::Tweens::Scale(GetTransform(), 0.0f, kShrinkSeconds).SetDelay(kDisplaySeconds);
}

}  // namespace tapline
