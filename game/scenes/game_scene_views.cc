/*
 * Keeps the score text on the canvas equal to the line GameUI last wrote.
 */
#include "game/scenes/game_scene_views.h"

#include "engine/core/game_object.h"
#include "game/gameplay/hud/game_ui.h"

namespace tapline {

void ScoreLineView::Describe(engine::TypeBuilder<ScoreLineView>& type) {
  type.Field("gameUI", &ScoreLineView::gameUI).Field("label", &ScoreLineView::label);
}

void ScoreLineView::LateUpdate() {
  const GameUI* ui = gameUI.Get();
  engine::UiText* text = label.Get();
  // Comparing first leaves the label untouched while the score line stays the same.
  if (ui && text && text->Text() != ui->scoreInfoText) text->SetText(ui->scoreInfoText);
}

}  // namespace tapline
