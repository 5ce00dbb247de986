/*
 * Carries out the Yes answer: it finds the settings and calibration screens, moves the settings
 * screen under a parent suited to the current place, shows both, and takes the dialogue to its
 * next line. Both screens are looked up before anything is changed, so a missing one ends the
 * dialogue with the scene untouched.
 */
#include "game/menus/home/recommend_adjust_latency_dialog.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/menus/home/setting_adjust_latency_audio_controller.h"
#include "game/menus/home/setting_controller.h"

namespace tapline {
namespace {

// Over a game, the in-game canvas (the health bar's parent); elsewhere one level up from where the
// settings screen sits.
engine::Transform* SettingsScreenParent(engine::Transform& settings) {
  if (const GameController* game = GameStatic::RunningController()) {
    // A running game without a health bar gives null, and the caller then leaves the settings
    // screen under its present parent.
    const HealthBar* bar = game->healthBar.Get();
    return bar ? bar->GetTransform()->Parent() : nullptr;
  }
  // For a settings screen at Root/Menu/Settings this gives Root.
  engine::Transform* parent = settings.Parent();
  return parent ? parent->Parent() : nullptr;
}

}  // namespace

void RecommendAdjustLatencyDialog::Describe(engine::TypeBuilder<RecommendAdjustLatencyDialog>& type) {
  type.Inherit<Dialog>()
      .Field("buttonYes", &RecommendAdjustLatencyDialog::buttonYes)
      .Field("buttonNo", &RecommendAdjustLatencyDialog::buttonNo)
      .Field("buttonContinue", &RecommendAdjustLatencyDialog::buttonContinue)
      .Operation("OnClickYes", &RecommendAdjustLatencyDialog::OnClickYes);
}

void RecommendAdjustLatencyDialog::OnClickYes() {
  SettingController* settings = SettingController::Panel();
  auto* calibration = engine::FindObjectOfType<SettingAdjustLatencyAudioController>(true);
  if (!settings || !calibration) {
    End();
    return;
  }
  engine::Transform* screen = settings->GetTransform();
  if (engine::Transform* parent = SettingsScreenParent(*screen)) screen->SetParent(parent, false);
  settings->GetGameObject()->SetActive(true);
  calibration->GetGameObject()->SetActive(true);
  // Cleared before NextLine, so the advance already runs with the flag off.
  hasSound = false;
  NextLine();
  // Yes and No have had their answer by now; Continue is the one button left for moving the
  // dialogue on.
  for (const auto& [button, shown] : {std::pair{buttonYes, false}, {buttonNo, false}, {buttonContinue, true}})
    if (engine::GameObject* object = button.Get()) object->SetActive(shown);
}

}  // namespace tapline
