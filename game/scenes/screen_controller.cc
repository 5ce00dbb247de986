/*
 * Runs the base controller's start, then lowers the loading overlay if showing.
 */
#include "game/scenes/screen_controller.h"

#include "game/ui/popups/loading/scene_loading.h"

namespace tapline {

void ScreenController::Start() {
  SceneController::Start();
  SceneLoading::EndIfShowing();
}

}  // namespace tapline
