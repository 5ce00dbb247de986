#include "game/scenes/pause_game_ui.h"

#include "engine/core/time.h"
#include "engine/routine/wait.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/rewards/boost_item_state.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {

void PauseGameUI::OnPauseClick() {
  GameController* game = controller.Get();
  if (!game) return;
  if (engine::GameObject* shown = panel.Get()) shown->SetActive(true);
  game->PauseGame();
  AdsManager::Instance()->showBannerView();
  engine::Time::SetTimeScale(0);
}

void PauseGameUI::OnPlayClick() {
  engine::Time::SetTimeScale(1);
  if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
  AudioManager2::Instance()->StopBGM();
  const engine::Ref<GameController> game = controller;
  auto resume = [game] {
    if (GameController* live = game.Get()) live->ResumeGame();
  };
  AdsManager* ads = AdsManager::Instance();
  ads->ShowAdsAndLoading(
      true,
      [resume](bool isShowingAd) {
        if (!isShowingAd) resume();
      },
      resume);
  ads->hideBannerView();
}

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

void PauseGameUI::OnExitClick() {
  engine::Time::SetTimeScale(1);
  if (GameController* game = controller.Get()) game->GoToHome();
  if (LevelController* level = LevelController::ins.Get()) level->ResetCustomSong();
  BoostItemState::ResetAll();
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
  MakeButton("BtnPause", top, {0.85f, 0.88f}, {0.98f, 0.925f}, "II")
      ->onClick.AddListener(on(&PauseGameUI::OnPauseClick));
  engine::RectTransform* panel =
      MakePanel("PausePanel", top, {0, 0}, {1, 1}, engine::Color(0, 0, 0, 0.6f), true);
  engine::Transform* inside = panel->GetTransform();
  MakeButton("BtnPlay", inside, {0.25f, 0.56f}, {0.75f, 0.62f}, "Play")
      ->onClick.AddListener(on(&PauseGameUI::OnPlayClick));
  MakeButton("BtnRestart", inside, {0.25f, 0.47f}, {0.75f, 0.53f}, "Restart")
      ->onClick.AddListener(on(&PauseGameUI::OnBtnReplayClick));
  MakeButton("BtnExit", inside, {0.25f, 0.38f}, {0.75f, 0.44f}, "Exit")
      ->onClick.AddListener(on(&PauseGameUI::OnExitClick));
  pause->panel = panel->GetGameObject();
  panel->GetGameObject()->SetActive(false);
  return pause;
}

}  // namespace tapline
