/*
 * Keeps the width a loop stage shows the same across screen shapes, within the clamp, by rescaling
 * the cameras from their current sizes, so a second call compounds the first.
 */
#include "game/modes/loop/loop_camera_fit.h"

#include <algorithm>

#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"

namespace tapline {

void FitLoopCamerasToScreen(engine::Camera* main, engine::Camera* map) {
  if (!main) return;
  const LevelController* level = LevelController::ins.Get();
  const bool landscape = level && level->IsPCMode();
  const float reference = landscape ? 16.0f / 9.0f : 9.0f / 16.0f;
  const float aspect = main->Aspect();
  // In portrait, size 5 at aspect 0.5 gives 5 * 0.5625 / 0.5 = 5.625. The landscape zoom follows
  // the clamp, so its result may leave the range.
  const float fitted = std::clamp(main->OrthographicSize() * reference / aspect, 3.5f, 10.0f);
  main->SetOrthographicSize(landscape ? fitted * GameConfig::LANDSCAPE_CAMERA_ZOOM_OUT : fitted);
  if (map) map->SetOrthographicSize(map->OrthographicSize() * reference / aspect);
}

}  // namespace tapline
