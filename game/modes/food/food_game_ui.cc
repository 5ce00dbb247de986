/*
 * Fills the score line of the food table's HUD. An update finds the running controller through
 * GameStatic, has the line built from the disk in play, and writes it to the text only when there
 * is one, so an empty line means "leave the text as it is".
 */
#include "game/modes/food/food_game_ui.h"

#include "engine/text/number_format.h"
#include "engine/text/text_format.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_helper.h"
#include "game/gameplay/game_static.h"
#include "game/modes/food/disk.h"
#include "game/modes/food/food_game_controller.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

void FoodGameUI::Describe(engine::TypeBuilder<FoodGameUI>& type) {
  type.Inherit<GameUI>();
}

void FoodGameUI::UpdateScoreInfo() {
  engine::UiText* text = textInfo.Get();
  const GameStatic* statics = GameStatic::ins.Get();
  const auto* controller =
      statics ? dynamic_cast<const FoodGameController*>(statics->gameController.Get()) : nullptr;
  if (!text || !controller) return;
  if (std::string line = FormatFoodScoreInfo(*controller); !line.empty()) text->SetText(line);
}

std::string FoodGameUI::FormatFoodScoreInfo(const FoodGameController& controller) {
  const Disk* disk = controller.currentDisk.Get();
  if (!disk) return {};
  const LevelController* level = LevelController::ins.Get();
  // The controller's score counts only what the level's running total does not yet hold, so the
  // two are added: 1200 carried and 300 now show as 1500.
  const std::string score = GameHelper::FormatThousands((level ? level->currentScore : 0) + controller.score);
  const std::string accuracy = engine::NumberFormat::ToString(controller.GetAccuracy());
  const auto fill = [&](const std::string& format) {
    // Translations pick these by position, so the order is fixed: {3} is the singer, {4} the song
    // name, and {6} stays an empty slot that keeps the rating at {7}.
    return engine::TextFormat::FormatChecked(format, score, controller.missCount, accuracy, disk->song.singer,
                                             disk->song.songName, controller.GetSpeedRate(), std::string(),
                                             controller.GetRatingFC());
  };
  // A translation that does not fill falls back to the built-in format.
  engine::Result<std::string> line =
      fill(TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(kScoreFormat));
  if (!line) line = fill(kScoreFormat);
  // If even the built-in format fails, its raw text is shown, placeholders included.
  return line ? *line : std::string(kScoreFormat);
}

}  // namespace tapline
