#include "game/gameplay/game_container_controller.h"

#include "engine/core/scene_manager.h"
#include "engine/routine/wait.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/ui/popups/loading/scene_loading_icon.h"

namespace tapline {

void GameContainerController::GoToHome() {
  if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
  if (SceneLoadingIcon* icon = SceneLoadingIcon::Instance()) icon->StartLoading();
  StartCoroutine(GoToHomeCor());
}

engine::Routine GameContainerController::GoToHomeCor() {
  const SceneLoadingIcon* icon = SceneLoadingIcon::Instance();
  co_yield engine::Wait::Seconds(icon ? icon->AnimTime() : 0.2f);
  auto leave = [] { engine::SceneManager::LoadScene(SCENE_MODE_SELECT()); };
  AdsManager::Instance()->ShowAdsAndLoading(
      true,
      [leave](bool isShown) {
        if (!isShown) leave();
      },
      leave);
}

}  // namespace tapline
