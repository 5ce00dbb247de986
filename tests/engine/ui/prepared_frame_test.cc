#include <gtest/gtest.h>

#include <thread>

#include "engine/font/font_system.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// A window's world is built on a worker while the window and its GL context are made, and its first
// frame's layout and texts are made there too: the frame drawn after must be the one drawn without.
class PreparedFrameTest : public testing::UiTest {
 protected:
  void Compose(Transform* root) {
    MakeImage("backdrop", root, {0, 0}, {400, 800}, {0.1f, 0.2f, 0.3f, 1});
    MakeImage("card", root, {50, 300}, {300, 200})->SetSprite(PaintedSprite(30, 20, [](int x, int y) {
      return Color32{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 12), 90, 255};
    }));
    for (const auto& [text, y, wrap] : {std::tuple{"Sunday league", 600, false},
                                        std::tuple{"A longer line that wraps inside its box", 320, true}}) {
      auto* label = MakeRect(text, root, {40, static_cast<float>(y)}, {320, 120})
                        ->GetGameObject()
                        ->AddComponent<UiText>();
      label->SetText(text);
      label->SetFontSize(36);
      label->SetWrap(wrap);
    }
  }
  Image Frame() {
    Step();
    return world_->Service<Renderer>().Capture();
  }
};

TEST_F(PreparedFrameTest, AFramePreparedOnAWorkerDrawsAsOneThatWasNot) {
  Compose(Root());
  std::thread([this] { world_->Service<Renderer>().PrepareFrame(); }).join();
  const size_t prepared = FontSystem::Current().CachedTextures();
  EXPECT_EQ(prepared, 2u) << "both texts set on the worker";
  const DeviceWork device = world_->Service<Renderer>().DeviceWorkDone();
  EXPECT_EQ(device.targetsMade + device.picturesMade + device.uploads, 0u) << "the device was not used";
  const Image preparedFrame = Frame();
  EXPECT_EQ(FontSystem::Current().CachedTextures(), prepared) << "the frame set no text again";

  world_.reset();
  world_ = std::make_unique<World>();
  world_->Service<Renderer>();
  Compose(MakeCanvas("Canvas")->GetTransform());
  EXPECT_EQ(Frame().pixels, preparedFrame.pixels);
}

}  // namespace
}  // namespace engine
