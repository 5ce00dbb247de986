#pragma once

#include <filesystem>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace tapline {

// Records what a camera sees while a target plays one animator state, as numbered PNG frames
// (frame_0000.png, ...) at most frameRate a second, under the data folder. The key C starts and stops it;
// it stops by itself once the state has played through.
class AnimationCapture : public engine::Component {
 public:
  engine::Ref<engine::Camera> captureCamera;
  engine::Ref<engine::GameObject> targetObject;
  std::string folderName = "AnimationFrames";
  std::string animationName = "spritemap1";
  int frameRate = 10;
  bool autoCaptureWhenStart = true;
  bool autoStopCaptureWhenEnd = true;

  static void Describe(engine::TypeBuilder<AnimationCapture>& type);
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  bool IsCapturing() const { return isCapturing_; }
  int FrameIndex() const { return frameIndex_; }
  const std::filesystem::path& OutputFolder() const { return outputFolder_; }

 private:
  // Renders the camera into a screen-sized target and writes it; a file that cannot be written is logged
  // and not counted.
  void CaptureFrame();

  engine::Ref<engine::Animator> targetAnimator_;
  int frameIndex_ = 0;
  std::filesystem::path outputFolder_;
  bool isCapturing_ = false;
  float captureInterval_ = 1;
  float captureTimer_ = 0;
};

}  // namespace tapline
