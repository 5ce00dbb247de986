/*
 * Gives the linked video player the camera that is main at Awake; a later change of main camera is
 * not followed here.
 */
#include "game/audio/auto_set_main_camera.h"

#include "engine/render/camera.h"

namespace tapline {

void AutoSetMainCamera::Describe(engine::TypeBuilder<AutoSetMainCamera>& type) {
  type.Field("videoPlayer", &AutoSetMainCamera::videoPlayer);
}

void AutoSetMainCamera::Awake() {
  if (engine::VideoPlayer* video = videoPlayer.Get()) video->SetTargetCamera(engine::Camera::Main());
}

}  // namespace tapline
