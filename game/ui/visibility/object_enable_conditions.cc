/*
 * Answers four visibility questions, each from a live source: the screen's orientation, the level
 * controller's mode, the game's version number or a stored preference. Each IsEnabled works out
 * its answer afresh and keeps nothing, so a change in the source shows only when a caller asks
 * again. The Describe functions expose the values to compare against as scene fields.
 */
#include "game/ui/visibility/object_enable_conditions.h"

#include <algorithm>

#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"

namespace tapline {

bool ObjectEnableByScreenOrientation::IsEnabled() {
  return std::ranges::find(screenOrientationAvaiables, engine::Screen::Orientation()) !=
         screenOrientationAvaiables.end();
}

void ObjectEnableByScreenOrientation::Describe(engine::TypeBuilder<ObjectEnableByScreenOrientation>& type) {
  type.Field("screenOrientationAvaiables", &ObjectEnableByScreenOrientation::screenOrientationAvaiables);
}

bool ObjectEnableByGameModeCondition::IsEnabled() {
  const LevelController* level = LevelController::ins.Get();
  const bool listed = level && std::ranges::find(gameModes, level->gameMode) != gameModes.end();
  // The inequality flips the answer under notInMode: a listed mode with notInMode set gives false.
  // Without a level controller the result equals notInMode.
  return listed != notInMode;
}

void ObjectEnableByGameModeCondition::Describe(engine::TypeBuilder<ObjectEnableByGameModeCondition>& type) {
  type.Field("gameModes", &ObjectEnableByGameModeCondition::gameModes)
      .Field("notInMode", &ObjectEnableByGameModeCondition::notInMode);
}

bool ObjectEnableByEngineVersionCondition::IsEnabled() {
  const int version = GameConfig::GAME_VERSION_INT();
  // Limits of 120 and 130 accept 130 and refuse 131; a minimum above the maximum accepts nothing.
  return minVersion <= version && version <= maxVersion;
}

void ObjectEnableByEngineVersionCondition::Describe(
    engine::TypeBuilder<ObjectEnableByEngineVersionCondition>& type) {
  type.Field("minVersion", &ObjectEnableByEngineVersionCondition::minVersion)
      .Field("maxVersion", &ObjectEnableByEngineVersionCondition::maxVersion);
}

bool ObjectEnableByPlayerPref::IsEnabled() {
  return engine::PlayerPrefs::GetString(key, "") == value;
}

void ObjectEnableByPlayerPref::SetEnable(bool enable) {
  if (enable) {
    engine::PlayerPrefs::SetString(key, value);
  } else {
    engine::PlayerPrefs::DeleteKey(key);
  }
}

void ObjectEnableByPlayerPref::SetEnable(const std::string& text) {
  // Turns the condition on only if the text equals `value`; other text turns it off.
  engine::PlayerPrefs::SetString(key, text);
}

void ObjectEnableByPlayerPref::Describe(engine::TypeBuilder<ObjectEnableByPlayerPref>& type) {
  // SetEnable is registered twice under one name; the argument type tells the switch form from the
  // text form.
  type.Field("key", &ObjectEnableByPlayerPref::key)
      .Field("value", &ObjectEnableByPlayerPref::value)
      .Operation<bool>("SetEnable", &ObjectEnableByPlayerPref::SetEnable)
      .Operation<const std::string&>("SetEnable", &ObjectEnableByPlayerPref::SetEnable);
}

}  // namespace tapline
