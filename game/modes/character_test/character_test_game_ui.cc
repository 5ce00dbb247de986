/*
 * Fills the HUD's score line from the shared game controller, leaving the text alone when either
 * is absent.
 */
#include "game/modes/character_test/character_test_game_ui.h"

#include "game/gameplay/game_controller.h"

namespace tapline {

void CharacterTestGameUI::UpdateScoreInfo() {
  engine::UiText* text = textInfo.Get();
  const GameController* controller = GameController::THIS.Get();
  if (text && controller) text->SetText(FillScoreLine(*controller, kFormat));
}

}  // namespace tapline
