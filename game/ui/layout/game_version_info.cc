/*
 * Writes "version " and GameConfig's version text into the label in Start, or logs an error when
 * there is no label to write to.
 */
#include "game/ui/layout/game_version_info.h"

#include "engine/core/log.h"
#include "game/core/game_config.h"

namespace tapline {

void GameVersionInfo::Start() {
  engine::UiText* text = gameVersionText.Get();
  if (!text) {
    engine::Log::Error("GameVersionInfo on " + ObjectName() + " has no text to show the version on");
    return;
  }
  text->SetText("version " + GameConfig::GAME_VERSION_STR);
}

void GameVersionInfo::Describe(engine::TypeBuilder<GameVersionInfo>& type) {
  type.Field("gameVersionText", &GameVersionInfo::gameVersionText);
}

}  // namespace tapline
