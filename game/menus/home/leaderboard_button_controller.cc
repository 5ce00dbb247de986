/*
 * Opens the leaderboard scene from a menu button, loading it while the click sound and the overlay
 * play. OnClicked hands the mode and colour over through static fields of LeaderboardController,
 * which that screen reads once it runs. EnterSceneRoutine starts LoadSceneRoutine beside itself
 * and the two share sceneLoad: one creates it and holds it back, the other lets it in after the
 * animation time.
 */
#include "game/menus/home/leaderboard_button_controller.h"

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/wait.h"
#include "game/audio/audio_manager2.h"
#include "game/core/analytics_hub.h"
#include "game/core/game_config.h"
#include "game/menus/home/leaderboard_controller.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

void LeaderboardButtonController::Describe(engine::TypeBuilder<LeaderboardButtonController>& type) {
  type.Field("gameMode", &LeaderboardButtonController::gameMode)
      .Field("leaderboardBackgroundColor", &LeaderboardButtonController::leaderboardBackgroundColor)
      .Operation("OnClicked", &LeaderboardButtonController::OnClicked);
}

void LeaderboardButtonController::Start() {
  GetGameObject()->SetActive(GameConfig::IS_CALL_API_REQUEST > 0);
}

void LeaderboardButtonController::OnClicked() {
  LeaderboardController::backgroundColor = leaderboardBackgroundColor;
  LeaderboardController::gameMode = gameMode;
  StartCoroutine(EnterSceneRoutine(SceneController::SCENE_LEADERBOARD));
  AnalyticsHub::Instance().NavigationMenu().LogMenuClick("Leaderboard_" + engine::EnumToName(gameMode));
}

engine::Routine LeaderboardButtonController::EnterSceneRoutine(std::string sceneName) {
  // The flag is not set back, so a second click cannot start another load over the first.
  if (isEntering) co_return;
  isEntering = true;
  StartCoroutine(LoadSceneRoutine(sceneName));
  AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
  co_yield engine::Wait::NextFrame();
  if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  // LoadSceneRoutine was started before the waits above, so sceneLoad is set by the time it is
  // handed on.
  SceneController::LetSceneIn(sceneLoad);
}

engine::Routine LeaderboardButtonController::LoadSceneRoutine(std::string sceneName) {
  SceneController::SetScreenOrientation(sceneName);
  sceneLoad = engine::SceneManager::LoadSceneAsync(sceneName);
  // Held back at once; otherwise a quick load could switch scenes before the overlay and the
  // animation time are through.
  sceneLoad->SetAllowSceneActivation(false);
  while (!sceneLoad->IsDone()) co_yield engine::Wait::NextFrame();
}

}  // namespace tapline
