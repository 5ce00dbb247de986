#include "game/scenes/screen_controller.h"

#include "game/core/scene_loading.h"

namespace tapline {

void ScreenController::Start() {
  SceneController::Start();
  // None is made just to be lowered.
  if (SceneLoading* loading = SceneLoading::Existing(); loading && loading->IsShowing())
    loading->EndLoading();
}

}  // namespace tapline
