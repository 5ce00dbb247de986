/*
 * Turns a batch of achievements into items under a container and switches the layer's own object
 * on or off. Show clears the old items, has BindToUI make one per achievement, then activates the
 * layer; Hide only deactivates it and leaves the items in place.
 */
#include "game/achievements/achievement_notification_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/common_util.h"

namespace tapline {

void AchievementNotificationController::Describe(
    engine::TypeBuilder<AchievementNotificationController>& type) {
  type.Field("collectedAchievementContainer",
             &AchievementNotificationController::collectedAchievementContainer)
      .Field("collectedAchievementPrefab", &AchievementNotificationController::collectedAchievementPrefab)
      .Operation("Hide", &AchievementNotificationController::Hide);
}

void AchievementNotificationController::Show(const std::vector<std::shared_ptr<IAchievement>>& achievements) {
  if (achievements.empty()) return;
  // Hidden items too: a batch after Hide still replaces the old ones.
  if (engine::Transform* container = collectedAchievementContainer.Get())
    for (auto* old :
         container->GetGameObject()->GetComponentsInChildren<AchievementNotificationItemController>(true))
      engine::Destroy(old->GetGameObject());
  // Runs after the clearing loop, which would otherwise find the new items too and destroy them.
  for (const std::shared_ptr<IAchievement>& achievement : achievements) BindToUI(achievement);
  GetGameObject()->SetActive(true);
}

AchievementNotificationItemController* AchievementNotificationController::BindToUI(
    const std::shared_ptr<IAchievement>& achievement) {
  // The template is looked up for each item, so a batch of three with a bad template logs three
  // errors, and Show still activates the layer.
  const engine::GameObject* prefab = collectedAchievementPrefab.Get();
  auto* item = prefab ? prefab->GetComponent<AchievementNotificationItemController>() : nullptr;
  if (!item) {
    engine::Log::Error(
        "Achievement notification: the item template has no AchievementNotificationItemController");
    return nullptr;
  }
  AchievementNotificationItemController* made = engine::Instantiate(item);
  // The item is filled and its shrink tween started before it joins the container.
  made->Show(achievement);
  CommonUtil::SetParentResetScale(made->GetTransform(), collectedAchievementContainer.Get());
  return made;
}

void AchievementNotificationController::Hide() {
  GetGameObject()->SetActive(false);
}

}  // namespace tapline
