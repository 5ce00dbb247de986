#include "game/scenes/pause_game_ui.h"

#include "engine/core/time.h"
#include "engine/routine/wait.h"
#include "game/audio/audio_manager2.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/rewards/boost_item_state.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {

void PauseGameUI::OnBtnReplayClick() {
  // The panel's wait runs on the game clock, which the pause stopped.
  engine::Time::SetTimeScale(1);
  AudioManager2::Instance()->StopBGM();
  BoostItemState::ResetAll();
  if (GameController* game = controller.Get()) game->StartLoadNextLevel();
  StartCoroutine(PauseReplayRoutine());
}

engine::Routine PauseGameUI::PauseReplayRoutine() {
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  if (GameController* game = controller.Get()) game->ReplayLevel();
}

PauseGameUI* ComposePauseGameUI(GameScene& scene) {
  engine::Transform* top = scene.canvas->GetTransform();
  auto* pause = scene.canvas->GetGameObject()->AddComponent<PauseGameUI>();
  pause->controller = scene.controller;
  const engine::Ref<PauseGameUI> self(pause);
  auto on = [self](void (PauseGameUI::*click)()) {
    return [self, click] {
      if (PauseGameUI* live = self.Get()) (live->*click)();
    };
  };
  // The pause button and the panel's resume and exit are the HUD's.
  const engine::Ref<GameUI> hud(scene.ui);
  engine::RectTransform* panel =
      MakePanel("PausePanel", top, {0, 0}, {1, 1}, engine::Color(0, 0, 0, 0.6f), true);
  const engine::Ref<engine::GameObject> shown(panel->GetGameObject());
  auto onHud = [hud, shown](void (GameUI::*click)(engine::GameObject*)) {
    return [hud, shown, click] {
      if (GameUI* live = hud.Get()) (live->*click)(shown.Get());
    };
  };
  engine::Button* pauseButton = MakeButton("BtnPause", top, {0.85f, 0.88f}, {0.98f, 0.925f}, "II");
  pauseButton->onClick.AddListener(onHud(&GameUI::OnPauseButtonClick));
  scene.ui->buttonPause = pauseButton->GetGameObject();
  // The panel draws over the pause button.
  panel->GetTransform()->SetAsLastSibling();
  engine::Transform* inside = panel->GetTransform();
  MakeButton("BtnPlay", inside, {0.25f, 0.56f}, {0.75f, 0.62f}, "Play")
      ->onClick.AddListener(onHud(&GameUI::OnPauseScreenPlayButtonClick));
  MakeButton("BtnRestart", inside, {0.25f, 0.47f}, {0.75f, 0.53f}, "Restart")
      ->onClick.AddListener(on(&PauseGameUI::OnBtnReplayClick));
  MakeButton("BtnExit", inside, {0.25f, 0.38f}, {0.75f, 0.44f}, "Exit")->onClick.AddListener([hud] {
    if (GameUI* live = hud.Get()) live->OnPauseScreenExitButtonClick();
  });
  panel->GetGameObject()->SetActive(false);
  return pause;
}

}  // namespace tapline
