#pragma once

#include "engine/core/transform.h"
#include "game/menus/home/backup_game_data_popup.h"
#include "game/menus/home/restore_game_data_popup.h"

namespace tapline {

struct BackupPopups {
  BackupGameDataPopup* backup = nullptr;
  RestoreGameDataPopup* restore = nullptr;
};

// The backup and restore popups over the whole of `parent`, both hidden until their Show.
BackupPopups ComposeBackupPopups(engine::Transform* parent);
void RegisterBackupPopupsContent();

}  // namespace tapline
