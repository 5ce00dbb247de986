/*
 * Opens the achievement panel: activates it, has the list rebuild itself, then logs the menu
 * click.
 */
#include "game/menus/home/achievement_center_controller.h"

#include "game/core/analytics_hub.h"

namespace tapline {

void AchievementCenterController::Describe(engine::TypeBuilder<AchievementCenterController>& type) {
  type.Field("achievementListController", &AchievementCenterController::achievementListController)
      .Operation("ShowAchievementList", &AchievementCenterController::ShowAchievementList);
}

void AchievementCenterController::ShowAchievementList() {
  // The list rebuilds only while it shows.
  GetGameObject()->SetActive(true);
  if (AchievementListController* list = achievementListController.Get()) list->Show();
  // The visit is logged even when no list is attached.
  AnalyticsHub::Instance().NavigationMenu().LogMenuClick(kMenuName);
}

}  // namespace tapline
