/*
 * Tests where a camera's picture ends up and what happens to it on the way: render textures, reads
 * back from the screen, post materials on the renderer or on one camera, extra draw sources and
 * saved screenshots. The tests share a scene of one camera and one white sprite, draw it with a
 * frame step or a render on demand, and compare single pixels. Reads go to the active render
 * texture, or to the screen when none is active, so a test that sets one unsets it before it goes
 * on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/render/render_texture.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/test_colors.h"

namespace engine {
namespace {

using testing::kBlack;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;

class RenderTargetTest : public testing::RenderTest {
 protected:
  // The sprite is 50 pixels square around (100, 200), so it covers 75 to 125 across and 175 to 225
  // up. Pixel (5, 5) is therefore background in the tests below.
  void SetUp() override {
    camera_ = MakeCamera();
    MakeSpriteObject("sprite", MakeSprite(SolidTexture(kWhite)), {0, 0, 0});
  }
  Camera* camera_ = nullptr;
};

TEST_F(RenderTargetTest, CameraRendersOnceIntoATargetThatReadsBackIntoATexture) {
  RenderTexture target(100, 100);
  // The target is not created by its constructor but by the first render into it.
  EXPECT_FALSE(target.IsCreated());
  camera_->SetTargetTexture(&target);
  camera_->SetOrthographicSize(1);  // 2 × 2 units: the 0.5-unit sprite is 25 × 25 pixels in the middle
  camera_->Render();
  camera_->SetTargetTexture(nullptr);
  EXPECT_TRUE(target.IsCreated());

  RenderTexture::SetActive(&target);
  Texture2D copy(100, 100);
  copy.ReadPixels(Rect(0, 0, 100, 100), 0, 0);
  EXPECT_EQ(copy.GetPixel32(50, 50), kWhite);
  // At 50 pixels to the unit the sprite reaches from 37.5 to 62.5, so 40 is inside and 30 is
  // outside.
  EXPECT_EQ(copy.GetPixel32(50, 40), kWhite);
  EXPECT_EQ(copy.GetPixel32(50, 30), kBackground);

  // A part of the target, placed elsewhere in the texture.
  Texture2D part(10, 10);
  // Only 8 × 7 of the 20 × 20 pixels fit into the texture from (2, 3) on; the rest is cut off.
  // Texture (9, 9) is 7 right and 6 up from there, hence target (67, 46).
  part.ReadPixels(Rect(60, 40, 20, 20), 2, 3);
  EXPECT_EQ(part.GetPixel32(2, 3), kWhite) << "target (60, 40)";
  EXPECT_EQ(part.GetPixel32(9, 9), kBackground) << "target (67, 46)";
  EXPECT_EQ(part.GetPixel32(1, 1), (Color32{})) << "left alone";

  // Clears the active target, not the screen, which the next read from it confirms.
  renderer().Clear(Color::Clear());
  copy.ReadPixels(Rect(0, 0, 100, 100), 0, 0);
  EXPECT_EQ(copy.GetPixel32(50, 50), (Color32{}));
  RenderTexture::SetActive(nullptr);
  EXPECT_EQ(RenderTexture::Active(), nullptr);
}

TEST_F(RenderTargetTest, ScreenReadsAtTheEndOfTheFrameMatchTheCapture) {
  Step();
  Texture2D copy(kWidth, kHeight);
  copy.ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
  copy.Apply();
  EXPECT_EQ(copy.GetPixel32(100, 200), kWhite);
  EXPECT_EQ(copy.Pixels().pixels, renderer().Capture().pixels);
  // Reading and capturing do not count as drawing another frame.
  EXPECT_EQ(renderer().FramesDrawn(), 1);
}

TEST_F(RenderTargetTest, PostMaterialTintsFlashesAndFades) {
  Material post;
  post.SetMainColor({1, 0, 0, 0.5f});
  post.SetColor(Material::kFlashColor, {0, 0, 1, 1});
  renderer().SetPostMaterial(&post);
  Step();
  Image frame = renderer().Capture();
  // White × red at half alpha over black, plus the flash over the whole picture.
  EXPECT_TRUE(testing::Near(PixelAt(frame, 100, 200), {128, 0, 128, 255}));
  // The red tint turns the background (0, 0, 51) black, then the blue flash at half alpha leaves
  // 128.
  EXPECT_TRUE(testing::Near(PixelAt(frame, 5, 5), {0, 0, 128, 255}));

  renderer().SetPostMaterial(nullptr);
  Step();
  EXPECT_EQ(PixelAt(renderer().Capture(), 100, 200), kWhite) << "a plain copy without a material";
}

TEST_F(RenderTargetTest, ACameraPassTintsWhatItsCameraHandsOn) {
  Material red, green;
  red.SetMainColor({1, 0, 0, 1});
  green.SetMainColor({0, 1, 0, 1});
  camera_->SetPostMaterial(&red);
  Step();
  EXPECT_EQ(PixelAt(renderer().Capture(), 100, 200), kRed);
  EXPECT_EQ(PixelAt(renderer().Capture(), 5, 5), kBlack) << "the background through the pass too";

  // The pass belongs to the camera, so it also applies when the camera renders into a texture
  // outside the frame.
  RenderTexture target(100, 100);
  camera_->SetTargetTexture(&target);
  camera_->Render();
  camera_->SetTargetTexture(nullptr);
  RenderTexture::SetActive(&target);
  EXPECT_EQ(PixelAt(renderer().ReadPixels(Rect(0, 0, 100, 100)), 50, 50), kRed) << "a render on demand";
  RenderTexture::SetActive(nullptr);

  // A later camera that clears nothing draws over the passed image; its own pass covers both.
  Camera* overlay = MakeCamera("Overlay");
  overlay->SetDepth(1);
  overlay->SetClearFlags(Camera::ClearFlags::Nothing);
  struct Case {
    Material* overlayPass;
    Color32 centre, corner;
  };
  // Without its own pass the overlay draws the sprite again in plain white over the red picture.
  // With the green pass that white becomes green, while the corner, already black from the red
  // pass, stays black.
  for (const Case& c : {Case{nullptr, kWhite, kBlack}, Case{&green, kGreen, kBlack}}) {
    overlay->SetPostMaterial(c.overlayPass);
    Step();
    const Image frame = renderer().Capture();
    EXPECT_EQ(PixelAt(frame, 100, 200), c.centre);
    EXPECT_EQ(PixelAt(frame, 5, 5), c.corner);
  }
  camera_->SetPostMaterial(nullptr);
  overlay->SetPostMaterial(nullptr);
  Step();
  EXPECT_EQ(PixelAt(renderer().Capture(), 5, 5), kBackground) << "no pass: drawn straight";
}

// A pass over the frame is worked on the frame itself (it is opaque throughout): the same pixels as the
// camera's own target drawn through a copy of it, and no copy of the frame made.
TEST_F(RenderTargetTest, AFramePassGivesThePixelsOfAPassThroughACopyWithoutOne) {
  Material pass;
  pass.SetMainColor({1, 0.5f, 0.25f, 0.75f});
  // A frame without the pass comes first, so that targets made for ordinary drawing are not
  // counted against it.
  Step();
  for (const Color flash : {Color(0, 0, 0, 0), Color(0, 0.2f, 0.4f, 1)}) {
    SCOPED_TRACE(flash.b);
    pass.SetColor(Material::kFlashColor, flash);
    camera_->SetPostMaterial(&pass);
    // Read before the step and compared before the target below is made, so only the pass can
    // change the count.
    const size_t targets = renderer().DeviceWorkDone().targetsMade;
    Step();
    EXPECT_EQ(renderer().DeviceWorkDone().targetsMade, targets) << "no target made for the pass";
    const Image frame = renderer().Capture();

    RenderTexture own(kWidth, kHeight);
    camera_->SetTargetTexture(&own);
    camera_->Render();
    camera_->SetTargetTexture(nullptr);
    RenderTexture::SetActive(&own);
    const Image throughCopy = renderer().ReadPixels(Rect(0, 0, kWidth, kHeight));
    RenderTexture::SetActive(nullptr);
    for (const auto& [x, y] : {std::pair{100, 200}, std::pair{5, 5}, std::pair{110, 190}})
      EXPECT_TRUE(testing::Near(PixelAt(frame, x, y), PixelAt(throughCopy, x, y), 1)) << x << "," << y;
  }
  camera_->SetPostMaterial(nullptr);
}

TEST_F(RenderTargetTest, TextureChangesShowAfterApplyAndDeadTexturesDrawNothing) {
  // Held here rather than handed to the fixture, because the test destroys it while the sprite
  // still refers to it.
  auto texture = std::make_unique<Texture2D>(50, 50);
  texture->SetPixels32(std::vector<Color32>(2500, kRed));
  texture->Apply();
  auto sprite = Sprite::Create(texture.get());
  MakeSpriteObject("changing", sprite.get(), {-0.5f, 1, 0});
  Step();
  EXPECT_EQ(PixelAt(renderer().Capture(), 50, 300), kRed);

  // Changes the texture's own pixels only; the picture drawn stays the old one until they are
  // applied.
  texture->SetPixels32(std::vector<Color32>(2500, kWhite));
  Step();
  EXPECT_EQ(PixelAt(renderer().Capture(), 50, 300), kRed) << "not applied yet";
  texture->Apply();
  Step();
  EXPECT_EQ(PixelAt(renderer().Capture(), 50, 300), kWhite);

  // The sprite and its renderer outlive the texture, and drawing them must leave the background
  // rather than fail.
  texture.reset();
  Step();
  EXPECT_EQ(PixelAt(renderer().Capture(), 50, 300), kBackground);
}

TEST_F(RenderTargetTest, DrawSourcesShareTheQueueAndTheOverlayGoesOnTop) {
  std::vector<bool> calls;  // true: with a camera
  // The source is called once for the camera and then once without a camera for the overlay, which
  // is the order recorded in the calls.
  const int id = renderer().AddDrawSource([&](const RenderView& view, DrawList& out) {
    calls.push_back(view.camera != nullptr);
    DrawItem item;
    item.color = view.camera ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
    if (view.camera) {
      // Behind the sprite in the camera's list: a lower order.
      item.dest = Rect(60, 190, 80, 20);
      // The item spans 60 to 140 and the sprite 75 to 125, so 65 shows the item alone and 80 shows
      // the sprite on top of it.
      item.key = {0, -1};
    } else {
      // Over everything, whatever its key, but only inside its clip.
      item.dest = Rect(95, 150, 10, 100);
      // The clip keeps heights 180 to 220 of an item reaching from 150 to 250. Height 170 is
      // inside the item but outside the clip, and below the sprite, so it stays background.
      item.clip = Rect(0, 180, kWidth, 40);
      item.key = {-100, -100};
    }
    out.Add(item);
  });
  Step();
  Image frame = renderer().Capture();
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(PixelAt(frame, 65, 200), (Color32{0, 255, 0, 255})) << "the camera's item";
  EXPECT_EQ(PixelAt(frame, 80, 200), kWhite) << "sprite over the camera item";
  EXPECT_EQ(PixelAt(frame, 100, 200), kRed) << "overlay";
  EXPECT_EQ(PixelAt(frame, 100, 170), kBackground) << "clipped";

  renderer().RemoveDrawSource(id);
  Step();
  EXPECT_EQ(PixelAt(renderer().Capture(), 100, 200), kWhite);
  // Still the two calls of the first frame: a removed source is not asked again.
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RenderTargetTest, ScreenshotFollowsTheScreenSizeAndSavesAsPng) {
  Screen::SetResolution(120, 80);
  Step();
  Image frame = renderer().Capture();
  EXPECT_EQ(frame.width, 120);
  EXPECT_EQ(frame.height, 80);

  const auto path = std::filesystem::temp_directory_path() / "tapline_render_test_shot.png";
  ASSERT_TRUE(renderer().SavePng(path).Ok());
  auto bytes = Files::ReadAllBytes(path);
  // Removed before the checks, so a failed read or decode leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(bytes.Ok());
  auto decoded = DecodeImage(bytes.Value());
  ASSERT_TRUE(decoded.Ok());
  // PNG is lossless, so the decoded pixels must match the capture exactly.
  EXPECT_EQ(decoded->pixels, frame.pixels);

  // A folder that does not exist gives a failed result.
  EXPECT_FALSE(renderer().SavePng("/nonexistent-folder/shot.png").Ok());
}

TEST_F(RenderTargetTest, DisabledRendererDrawsNoFrames) {
  renderer().SetEnabled(false);
  Step(3);
  EXPECT_EQ(renderer().FramesDrawn(), 0);
  renderer().SetEnabled(true);
  Step();
  // The three frames stepped while disabled are not made up for later.
  EXPECT_EQ(renderer().FramesDrawn(), 1);
}

}  // namespace
}  // namespace engine
