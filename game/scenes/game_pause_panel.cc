/*
 * Runs the pause button and the three buttons of the pause panel, and builds both on the HUD
 * canvas. Pausing stops the engine's time scale, and each way out of the panel first sets it back
 * to 1. The game controller is held by a reference that is checked at each use, so a click after
 * it is gone skips the calls on it.
 */
#include "game/scenes/game_pause_panel.h"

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

void GamePausePanel::OnPauseClick() {
  GameController* game = controller.Get();
  // Leaves before anything changes, so without a controller the panel stays down and the clock
  // keeps running.
  if (!game) return;
  if (engine::GameObject* shown = panel.Get()) shown->SetActive(true);
  game->PauseGame();
  AdsManager::Instance()->showBannerView();
  engine::Time::SetTimeScale(0);
}

void GamePausePanel::OnPlayClick() {
  engine::Time::SetTimeScale(1);
  if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
  AudioManager2::Instance()->StopBGM();
  // The callbacks hold their own copy of the reference, not `this`, so they stay valid if the
  // panel is destroyed before the ad call answers.
  const engine::Ref<GameController> game = controller;
  auto resume = [game] {
    if (GameController* live = game.Get()) live->ResumeGame();
  };
  AdsManager* ads = AdsManager::Instance();
  ads->ShowAdsAndLoading(
      true,
      [resume](bool isShowingAd) {
        // When told that an ad is showing, this callback does not resume; that is left to the
        // second one passed below.
        if (!isShowingAd) resume();
      },
      resume);
  ads->hideBannerView();
}

void GamePausePanel::OnRestartClick() {
  // The panel's wait runs on the game clock, which the pause stopped.
  engine::Time::SetTimeScale(1);
  AudioManager2::Instance()->StopBGM();
  BoostItemState::ResetAll();
  if (GameController* game = controller.Get()) game->StartLoadNextLevel();
  StartCoroutine(RestartCor());
}

engine::Routine GamePausePanel::RestartCor() {
  // Gives the transition begun by StartLoadNextLevel its ANIM_TIME before the level replays. The
  // controller is looked up again afterwards, as it may have gone during the wait.
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  if (GameController* game = controller.Get()) game->ReplayLevel();
}

void GamePausePanel::OnExitClick() {
  engine::Time::SetTimeScale(1);
  if (GameController* game = controller.Get()) game->GoToHome();
  if (LevelController* level = LevelController::ins.Get()) level->ResetCustomSong();
  BoostItemState::ResetAll();
}

GamePausePanel* ComposeGamePausePanel(GameScene& scene) {
  engine::Transform* top = scene.canvas->GetTransform();
  // The component is on the canvas's object rather than the panel's, so it stays active while the
  // panel is hidden and can run the restart coroutine.
  auto* pause = scene.canvas->GetGameObject()->AddComponent<GamePausePanel>();
  pause->controller = scene.controller;
  const engine::Ref<GamePausePanel> self(pause);
  // Turns a member function into a click handler that does nothing once the component is gone.
  auto on = [self](void (GamePausePanel::*click)()) {
    return [self, click] {
      if (GamePausePanel* live = self.Get()) (live->*click)();
    };
  };
  MakeButton("BtnPause", top, {0.85f, 0.88f}, {0.98f, 0.925f}, "II")
      ->onClick.AddListener(on(&GamePausePanel::OnPauseClick));
  engine::RectTransform* panel =
      MakePanel("PausePanel", top, {0, 0}, {1, 1}, engine::Color(0, 0, 0, 0.6f), true);
  engine::Transform* inside = panel->GetTransform();
  // The three buttons are each 0.06 of the panel high with 0.03 between them: Play starts at 0.56
  // and Restart ends at 0.53.
  MakeButton("BtnPlay", inside, {0.25f, 0.56f}, {0.75f, 0.62f}, "Play")
      ->onClick.AddListener(on(&GamePausePanel::OnPlayClick));
  MakeButton("BtnRestart", inside, {0.25f, 0.47f}, {0.75f, 0.53f}, "Restart")
      ->onClick.AddListener(on(&GamePausePanel::OnRestartClick));
  MakeButton("BtnExit", inside, {0.25f, 0.38f}, {0.75f, 0.44f}, "Exit")
      ->onClick.AddListener(on(&GamePausePanel::OnExitClick));
  pause->panel = panel->GetGameObject();
  panel->GetGameObject()->SetActive(false);
  return pause;
}

}  // namespace tapline
