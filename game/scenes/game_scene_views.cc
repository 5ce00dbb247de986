#include "game/scenes/game_scene_views.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"

namespace tapline {

void ScoreLineView::Describe(engine::TypeBuilder<ScoreLineView>& type) {
  type.Field("gameUI", &ScoreLineView::gameUI).Field("label", &ScoreLineView::label);
}

void ScoreLineView::LateUpdate() {
  const GameUI* ui = gameUI.Get();
  engine::UiText* text = label.Get();
  if (ui && text && text->Text() != ui->scoreInfoText) text->SetText(ui->scoreInfoText);
}

void HealthBarView::Describe(engine::TypeBuilder<HealthBarView>& type) {
  type.Field("healthBar", &HealthBarView::healthBar).Field("fill", &HealthBarView::fill);
}

void HealthBarView::LateUpdate() {
  const HealthBar* bar = healthBar.Get();
  engine::RectTransform* rect = fill.Get();
  if (!bar || !rect) return;
  const float share = bar->MAX_HEALTH > 0 ? std::clamp(bar->currentHealth / bar->MAX_HEALTH, 0.0f, 1.0f) : 0;
  if (rect->AnchorMax().x != share) rect->SetAnchorMax({share, rect->AnchorMax().y});
}

}  // namespace tapline
