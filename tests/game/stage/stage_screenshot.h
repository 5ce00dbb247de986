#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace tapline::testing {

// The stage as the offscreen renderer draws it: a 640 × 360 screen through an orthographic main camera.
class StageScreenshot {
 public:
  StageScreenshot(engine::World& world, engine::Vector3 centre, float size) {
    engine::Screen::SetResolution(640, 360);
    // The renderer first: cameras join its list as they enable.
    renderer_ = &world.Service<engine::Renderer>();
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition(centre + engine::Vector3{0, 0, -10});
    camera_ = eye->AddComponent<engine::Camera>();
    camera_->SetOrthographicSize(size);
    camera_->SetBackgroundColor(engine::Color{0.08f, 0.07f, 0.16f, 1});
  }

  // Draws a frame and keeps it as `name` (a PNG) in the test temp folder for review.
  const engine::Image& Capture(const std::string& name) {
    frame_ = renderer_->Capture();
    const engine::Result<std::vector<uint8_t>> png = engine::EncodePng(frame_);
    EXPECT_TRUE(png);
    if (png) {
      EXPECT_TRUE(engine::Files::WriteAllBytes(std::filesystem::path(::testing::TempDir()) / name,
                                               png.Value(), ::testing::TempDir()));
    }
    return frame_;
  }
  // The last capture's RGBA at a world point.
  const uint8_t* Pixel(engine::Vector3 world) const {
    const engine::Vector3 at = camera_->WorldToScreenPoint(world);
    return frame_.At(static_cast<int>(at.x), frame_.height - 1 - static_cast<int>(at.y));
  }
  engine::Camera* Camera() const { return camera_; }

 private:
  engine::Renderer* renderer_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::Image frame_{1, 1};
};

}  // namespace tapline::testing
