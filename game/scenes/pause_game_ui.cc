/*
 * Builds the pause button and the hidden pause panel, and runs the restart that the panel offers.
 * The pause, Play and Exit clicks go to the scene's GameUI, while Restart goes to the PauseGameUI
 * on the panel, which finishes the job in a coroutine. The click handlers hold Ref handles and
 * test them at the click, so a target that no longer resolves makes the click do nothing.
 */
#include "game/scenes/pause_game_ui.h"

#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/platform/screen.h"
#include "game/audio/audio_manager2.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/hud_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/settings_content.h"

namespace tapline {

void PauseGameUI::OnBtnReplayClick() {
  // The routine's wait runs on the game clock, which the pause stopped.
  engine::Time::SetTimeScale(1);
  StartCoroutine(PauseReplayRoutine());
}

// Music and boost state are cleared before the load starts, and the replay follows ANIM_TIME
// seconds later. The controller is looked up afresh after the wait, since it may have gone
// meanwhile; then the replay is skipped.
engine::Routine PauseGameUI::PauseReplayRoutine() {
  AudioManager2::Instance()->StopBGM();
  BoostItemState::ResetAll();
  if (GameController* game = GameController::THIS.Get()) game->StartLoadNextLevel();
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  if (GameController* game = GameController::THIS.Get()) game->ReplayLevel();
}

PauseGameUI* ComposePauseGameUI(GameScene& scene, NoteTravel travel) {
  engine::Transform* top = scene.canvas->GetTransform();
  engine::RectTransform* panel =
      MakePanel("PausePanel", top, {0, 0}, {1, 1}, engine::Color(0, 0, 0, 0.6f), true);
  auto* pause = panel->GetGameObject()->AddComponent<PauseGameUI>();
  const engine::Ref<GameUI> ui(scene.ui);
  const engine::Ref<engine::GameObject> shown(panel->GetGameObject());
  engine::Transform* inside = panel->GetTransform();
  // The flag is worked out once, while composing, and is true only for upward notes on a wide
  // screen.
  engine::Button* pauseButton =
      ComposePauseButton(top, travel == NoteTravel::kUp && engine::Screen::IsWide());
  pauseButton->onClick.AddListener([ui, shown] {
    if (GameUI* live = ui.Get()) live->OnPauseButtonClick(shown.Get());
  });
  scene.ui->buttonPause = pauseButton->GetGameObject();
  // The back key pauses as the button does, and on the pause panel plays on.
  MarkBackButton(pauseButton);
  PlaceBackKey(top, false);
  // The panel draws over the pause button.
  panel->GetTransform()->SetAsLastSibling();
  engine::Button* play = MakeButton("BtnPlay", inside, {0.25f, 0.56f}, {0.75f, 0.62f}, "Play");
  play->onClick.AddListener([ui, shown] {
    if (GameUI* live = ui.Get()) live->OnPauseScreenPlayButtonClick(shown.Get());
  });
  MarkBackButton(play);
  MakeButton("BtnRestart", inside, {0.25f, 0.47f}, {0.75f, 0.53f}, "Restart")
      ->onClick.AddListener([self = engine::Ref<PauseGameUI>(pause)] {
        if (PauseGameUI* live = self.Get()) live->OnBtnReplayClick();
      });
  MakeButton("BtnExit", inside, {0.25f, 0.38f}, {0.75f, 0.44f}, "Exit")->onClick.AddListener([ui] {
    if (GameUI* live = ui.Get()) live->OnPauseScreenExitButtonClick();
  });
  MakeSettingsButton(inside, {0.43f, 0.28f}, {0.57f, 0.35f});
  // Hidden once built; the GameUI handlers for pause and play receive this same object through
  // `shown`.
  panel->GetGameObject()->SetActive(false);
  return pause;
}

}  // namespace tapline
