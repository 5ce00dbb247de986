/*
 * Checks at start whether the player has finished enough story weeks to be shown the update panel,
 * and opens the configured address when the button is pressed. The switch is tested first, then
 * the weeks are checked in catalogue order up to the first incomplete one.
 */
#include "game/menus/home/notice_force_update_controller.h"

#include <algorithm>

#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/game_mode.h"
#include "game/storage/player_data_store.h"

namespace tapline {

void NoticeForceUpdateController::Describe(engine::TypeBuilder<NoticeForceUpdateController>& type) {
  type.Field("container", &NoticeForceUpdateController::container)
      .Operation("OnUpdateNow", &NoticeForceUpdateController::OnUpdateNow);
}

void NoticeForceUpdateController::Start() {
  if (!ShouldShow()) return;
  // The panel is only ever turned on here, so it has to be inactive in the scene to stay unseen
  // otherwise.
  if (engine::GameObject* panel = container.Get()) panel->SetActive(true);
}

bool NoticeForceUpdateController::ShouldShow() {
  return GameConfig::IS_SHOW_FORCE_UPDATE_WHEN_CLEAR_WEEK != 0 && AreRequiredWeeksComplete();
}

bool NoticeForceUpdateController::AreRequiredWeeksComplete() {
  const LevelController* level = LevelController::ins.Get();
  if (!level) return false;
  const std::vector<WeekInfo>& weeks = level->weeksInfo;
  const int count = static_cast<int>(weeks.size());
  // With 8 weeks, a setting of 2 requires min(3, 8) = 3 of them, while 20 and -1 both require all
  // 8.
  const int setting = GameConfig::NUM_WEEK_CLEARED_WILL_SHOW_FORCE_UPDATE;
  // Never past the list, however many weeks the setting asks for.
  const int required = setting == -1 ? count : std::min(setting + 1, count);
  // When `required` is zero or less the loop does not run and the answer is true, which includes
  // an empty catalogue.
  for (int i = 0; i < required; ++i)
    if (!PlayerDataStore::IsWeekComplete(GameMode::StoryMode, weeks[i].weekId)) return false;
  return true;
}

void NoticeForceUpdateController::OnUpdateNow() {
  // A refused address is logged by the opener; the panel stays open.
  (void)engine::Services::Urls().Open(GameConfig::NEW_VERSION_GAME_URL_FORCE_UPDATE);
}

}  // namespace tapline
