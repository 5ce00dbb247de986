/*
 * Rebuilds the achievement rows from the collection at the configured path. Show starts Rebuild as
 * a coroutine, which clears the old rows, loads the records and has BindToUI make a row for each
 * record that wants to be shown, with collected ones moved to the top.
 */
#include "game/menus/home/achievement_list_controller.h"

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "game/core/common_util.h"

namespace tapline {

void AchievementListController::Describe(engine::TypeBuilder<AchievementListController>& type) {
  type.Field("achievementItemPrefab", &AchievementListController::achievementItemPrefab)
      .Field("achievementContainer", &AchievementListController::achievementContainer)
      .Field("collectionResourcePath", &AchievementListController::collectionResourcePath)
      .Operation("Show", &AchievementListController::Show);
}

void AchievementListController::Show() {
  StartCoroutine(Rebuild());
}

engine::Routine AchievementListController::Rebuild() {
  loadedCollection_ = AchievementCollection::Load(collectionResourcePath);
  engine::Transform* container = achievementContainer.Get();
  // Only achievement rows are removed; other children of the container stay. This precedes the
  // collection check, so a failed load leaves no old rows.
  if (container) CommonUtil::DestroyChildrenWith<AchievementItemController>(container->GetGameObject());
  const AchievementCollection* collection = loadedCollection_.Get();
  if (!collection) {
    engine::Log::Error("Achievement list: no achievement collection at \"" + collectionResourcePath + "\"");
    co_return;
  }
  int collectedRows = 0;
  for (const std::shared_ptr<BaseAchievement>& achievement : collection->AllAchievements()) {
    if (!achievement->Show()) continue;
    AchievementItemController* row = BindToUI(achievement);
    // Collected rows keep their own order: A, B collected, C, D collected becomes B, D, A, C. This
    // relies on BindToUI having already parented the row.
    if (row && achievement->Collected()) row->GetTransform()->SetSiblingIndex(collectedRows++);
  }
  co_return;
}

AchievementItemController* AchievementListController::BindToUI(
    const std::shared_ptr<IAchievement>& achievement) {
  const engine::GameObject* prefab = achievementItemPrefab.Get();
  auto* row = prefab ? prefab->GetComponent<AchievementItemController>() : nullptr;
  if (!row) {
    engine::Log::Error("Achievement list: the row template has no AchievementItemController");
    return nullptr;
  }
  AchievementItemController* made = engine::Instantiate(row);
  // The row is filled before it joins the container.
  made->Show(achievement);
  CommonUtil::SetParentResetScale(made->GetTransform(), achievementContainer.Get());
  return made;
}

}  // namespace tapline
