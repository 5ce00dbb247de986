/*
 * Saves a camera's view as numbered PNG files while an animator state plays. Start prepares the
 * interval, the output folder and the animator; the key flips isCapturing_ in Update, and
 * LateUpdate reads that flag and runs the timer. Each capture passes from camera to render texture
 * to picture to PNG file. frameIndex_ grows only with a successful write and is not reset, so
 * numbering carries on when capture is stopped and started again.
 */
#include "game/devtools/animation_capture.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/image/image_codec.h"
#include "engine/input/input.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/text/number_format.h"

namespace tapline {
namespace {

std::string FrameFileName(int index) {
  char name[32];
  // Padding keeps the files in name order up to 9999: index 12 gives frame_0012.png, while 10000
  // takes five digits.
  std::snprintf(name, sizeof name, "frame_%04d.png", index);
  return name;
}

}  // namespace

void AnimationCapture::Describe(engine::TypeBuilder<AnimationCapture>& type) {
  type.Field("captureCamera", &AnimationCapture::captureCamera)
      .Field("targetObject", &AnimationCapture::targetObject)
      .Field("folderName", &AnimationCapture::folderName)
      .Field("animationName", &AnimationCapture::animationName)
      .Field("frameRate", &AnimationCapture::frameRate)
      .Field("autoCaptureWhenStart", &AnimationCapture::autoCaptureWhenStart)
      .Field("autoStopCaptureWhenEnd", &AnimationCapture::autoStopCaptureWhenEnd);
}

void AnimationCapture::Start() {
  // A rate of 0 or less would divide by zero: one capture a second then.
  captureInterval_ = frameRate > 0 ? 1.0f / static_cast<float>(frameRate) : 1.0f;
  // Starting with a full interval lets the first frame with any elapsed time be captured, not one
  // interval later.
  captureTimer_ = captureInterval_;
  outputFolder_ = engine::DataFolder::Path() / folderName;
  if (const engine::Status made = engine::Files::CreateDirectories(outputFolder_, engine::DataFolder::Path());
      !made.Ok())
    engine::Log::Error("Animation capture: " + made.ErrorMessage());
  if (engine::GameObject* target = targetObject.Get())
    targetAnimator_ = target->GetComponent<engine::Animator>();
  isCapturing_ = autoCaptureWhenStart;
  // The state plays even when capture waits for the key.
  if (engine::Animator* animator = targetAnimator_.Get()) animator->Play(animationName);
}

void AnimationCapture::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::C)) return;
  engine::Log::Info(isCapturing_ ? "Stop capture" : "Start capture");
  isCapturing_ = !isCapturing_;
}

void AnimationCapture::LateUpdate() {
  if (!isCapturing_) return;
  // With frameRate 10 the interval is 0.1: frames of 0.03 s reach 0.12 on the fourth, so captures
  // come every 0.12 s.
  captureTimer_ += engine::Time::DeltaTime();
  // Reset to 0, not reduced by the interval: captures fall on whole frames.
  if (captureTimer_ <= captureInterval_) return;
  captureTimer_ = 0;
  CaptureFrame();
}

void AnimationCapture::CaptureFrame() {
  engine::Camera* camera = captureCamera.Get();
  if (!camera) return;
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  auto target = std::make_unique<engine::RenderTexture>(width, height, 24);
  camera->SetTargetTexture(target.get());
  auto picture = std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, 1);
  camera->Render();
  // The pixels are read from the active render texture, so this stands between the camera's
  // drawing and ReadPixels.
  engine::RenderTexture::SetActive(target.get());
  picture->ReadPixels({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
  picture->Apply();
  engine::RenderTexture::SetActive(nullptr);
  // The camera was given a raw pointer to the target, so it is detached before the target is
  // destroyed.
  camera->SetTargetTexture(nullptr);
  target.reset();

  const std::filesystem::path file = outputFolder_ / FrameFileName(frameIndex_);
  const engine::Result<std::vector<uint8_t>> png = engine::EncodePng(picture->Pixels());
  const engine::Status written =
      png ? engine::Files::WriteAllBytes(file, png.Value(), engine::DataFolder::Path())
          : engine::Status(engine::Error{png.ErrorMessage()});
  // Returning before the increment lets the next capture use the same file name, which leaves no
  // gap in the numbers.
  if (!written.Ok()) {
    engine::Log::Error("Animation capture: " + file.string() + ": " + written.ErrorMessage());
    return;
  }
  ++frameIndex_;
  engine::Log::Info("Capture frame " + std::to_string(frameIndex_) + " at time " +
                    engine::NumberFormat::ToString(engine::Time::RealtimeSinceStartup()));
  const engine::Animator* animator = targetAnimator_.Get();
  // A normalizedTime of 1 is one full pass of the state. The test follows the write, so the
  // picture that reaches the end is kept.
  if (animator && autoStopCaptureWhenEnd && animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1) {
    engine::Log::Info("Animation capture complete.");
    isCapturing_ = false;
  }
}

}  // namespace tapline
