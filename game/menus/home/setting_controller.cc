#include "game/menus/home/setting_controller.h"

#include "engine/prefs/player_prefs.h"

namespace tapline {

bool SettingController::IsCombineNote() {
  return engine::PlayerPrefs::GetInt("is_combine_note", 1) > 0;
}

bool SettingController::MultiNoteHitEffectEnable() {
  return engine::PlayerPrefs::GetInt("multi_note_hit_effect", 1) > 0;
}

}  // namespace tapline
