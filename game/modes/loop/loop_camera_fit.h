#pragma once

#include "engine/render/camera.h"

namespace tapline {

// Fits a loop stage's cameras to the screen: the main camera's size scaled from the reference shape (16:9
// in a landscape mode, 9:16 otherwise) to the camera's aspect and clamped to 3.5-10, in landscape then
// zoomed out by the configured factor; the map camera, when there is one, scaled alike without a clamp.
void FitLoopCamerasToScreen(engine::Camera* main, engine::Camera* map);

}  // namespace tapline
