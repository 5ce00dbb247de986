#pragma once

#include "engine/core/component_type.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"

namespace tapline {

// The character test's HUD: one score line for every play, without the bot, practice or auto-play variants.
class CharacterTestGameUI : public GameUI {
 public:
  static constexpr const char* kFormat = "{4} | Speed:x{5:0.#}\n Score:{0} | Accuracy:{2}% | Rating:{7}";

  static void Describe(engine::TypeBuilder<CharacterTestGameUI>& type) { type.Inherit<GameUI>(); }
  void UpdateScoreInfo() override;
};

// The character test's health bar: hits and misses never move it, though the value is still kept.
class CharacterTestHealthBar : public HealthBar {
 public:
  static void Describe(engine::TypeBuilder<CharacterTestHealthBar>& type) { type.Inherit<HealthBar>(); }
  void UpdateBar(int /*flag*/) override {}
};

}  // namespace tapline
