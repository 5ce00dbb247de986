#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "game/gameplay/hud/game_ui.h"

namespace tapline {

class FoodGameController;

// The food table's HUD: its score line names the song of the disk in play and counts the whole table's
// score; between songs it keeps its last text.
class FoodGameUI : public GameUI {
 public:
  static constexpr const char* kScoreFormat =
      "{4} | Speed:x{5:0.#}\n Score:{0} | Misses:{1} | Accuracy:{2}% | Rating:{7}";

  static void Describe(engine::TypeBuilder<FoodGameUI>& type);

  void UpdateScoreInfo() override;
  // The line for the disk in play; empty when no food game runs or no disk is in play.
  static std::string FormatFoodScoreInfo(const FoodGameController& controller);
};

}  // namespace tapline
