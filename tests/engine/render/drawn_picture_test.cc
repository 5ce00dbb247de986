#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/image/image_codec.h"
#include "engine/render/material.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/test_colors.h"

namespace engine {
namespace {

using testing::kBlue;
using testing::kGreen;
using testing::kMagenta;
using testing::kRed;

// A picture read from its file is held once: after its draw the device copy stands for it, and whatever
// reads its pixels later gets them from the file again.
class DrawnPictureTest : public testing::RenderTest {
 protected:
  DrawnPictureTest() { MakeCamera(); }

  // 50×50 from a PNG, drawn centred on screen pixel (100, 200) so texel (x, y) is pixel (75 + x, 175 + y):
  // red on the left half, `right` on the other.
  Texture2D* DrawnFilePicture(Color32 right) {
    Texture2D* picture = FilePicture(right);
    flashable_ = MakeSpriteObject("picture", MakeSprite(picture), {0, 0, 0});
    return picture;
  }
  Texture2D* FilePicture(Color32 right) {
    auto texture = Texture2D::FromEncoded(EncodePng(Halves(right)).Value());
    return Keep(std::move(texture).Value());
  }
  static Image Halves(Color32 right, int size = 50) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const Color32 c = x < size / 2 ? kRed : right;
        std::copy_n(&c.r, 4, image.At(x, y));
      }
    return image;
  }
  Color32 Screen(int x, int y) { return PixelAt(renderer().Capture(), x, y); }

  SpriteRenderer* flashable_ = nullptr;
};

TEST_F(DrawnPictureTest, ADrawnPictureFreesItsPixelsAndReadsThemBackFromItsFile) {
  Texture2D* picture = DrawnFilePicture(kGreen);
  Texture2D* made = SolidTexture(kBlue);
  MakeSpriteObject("made", MakeSprite(made), {0.5f, 1, 0});
  Step();
  EXPECT_FALSE(picture->IsDecoded()) << "the device copy stands for the pixels";
  EXPECT_TRUE(made->IsDecoded()) << "a made texture has no file to read its pixels back from";
  EXPECT_EQ(Screen(80, 200), kRed);
  EXPECT_EQ(Screen(120, 200), kGreen);

  EXPECT_EQ(picture->GetPixel32(10, 25), kRed);
  EXPECT_EQ(picture->GetPixel32(40, 25), kGreen);
  EXPECT_EQ(made->GetPixel32(10, 10), kBlue);
  Step();
  EXPECT_EQ(Screen(80, 200), kRed) << "drawn again from the device copy";
}

// Once changed, the pixels are the only copy of the picture: freeing them would lose the change.
TEST_F(DrawnPictureTest, AChangedPictureKeepsItsChangeThroughLaterDraws) {
  Texture2D* picture = DrawnFilePicture(kGreen);
  Step();
  for (int y = 0; y < 50; ++y) picture->SetPixel32(10, y, kBlue);
  picture->Apply();
  Step(2);
  EXPECT_TRUE(picture->IsDecoded());
  EXPECT_EQ(Screen(85, 200), kBlue);
  EXPECT_EQ(Screen(80, 200), kRed);
  EXPECT_EQ(picture->GetPixel32(10, 25), kBlue);
}

// A picture its maker can draw again (a set text) is held once as well: its pixels are remade for a later
// reader, kept once changed, and a remaking that no longer fits reads transparent.
TEST_F(DrawnPictureTest, ARemadePictureFreesItsPixelsAndRemakesThemWhenRead) {
  int remade = 0, size = 50;
  Texture2D* picture = Keep(Texture2D::FromRemade(Halves(kGreen), [&] {
    ++remade;
    return Halves(kGreen, size);
  }));
  MakeSpriteObject("picture", MakeSprite(picture), {0, 0, 0});
  Step();
  EXPECT_FALSE(picture->IsDecoded());
  EXPECT_EQ(Screen(80, 200), kRed);
  EXPECT_EQ(Screen(120, 200), kGreen);
  EXPECT_EQ(picture->GetPixel32(40, 25), kGreen);
  EXPECT_EQ(remade, 1);

  picture->SetPixel32(10, 25, kBlue);
  picture->Apply();
  Step(2);
  EXPECT_TRUE(picture->IsDecoded()) << "the change is the only copy";
  EXPECT_EQ(picture->GetPixel32(10, 25), kBlue);
  EXPECT_EQ(remade, 1);

  Texture2D* resized = Keep(Texture2D::FromRemade(Halves(kGreen), [&] { return Halves(kGreen, ++size); }));
  resized->ReleaseDecodedPixels();
  EXPECT_EQ(resized->GetPixel32(40, 25), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(resized->GetPixel32(40, 25), (Color32{0, 0, 0, 0})) << "the stand-in stays, not remade again";
  EXPECT_EQ(size, 51);
}

// The flash's silhouette is made after the first draw freed the pixels, so it reads them from the file.
TEST_F(DrawnPictureTest, AFlashOverAFreedPictureCoversItsOpaquePixels) {
  DrawnFilePicture(Color32{0, 0, 0, 0});
  Step();
  flashable_->GetMaterial()->SetColor(Material::kFlashColor, {0, 0, 1, 1});
  Step();
  EXPECT_EQ(Screen(80, 200), kMagenta);
  EXPECT_EQ(Screen(120, 200), testing::RenderTest::kBackground) << "no flash where the picture is clear";
}

// A picture that outlives its scene (the asset cache holds it) leaves the device when the next scene is
// drawn, and comes back from its file when a scene shows it again.
TEST_F(DrawnPictureTest, ALoadedSceneDropsTheDeviceCopiesOfThePreviousScenesPictures) {
  DontDestroyOnLoad(Camera::AllCameras().front()->GetGameObject());
  Sprite* sprite = MakeSprite(FilePicture(kGreen));
  SceneManager::Register("Drawn picture scene", [this, sprite] {
    MakeSpriteObject("picture", sprite, {0, 0, 0});
  });
  SceneManager::Register("Empty scene", [] {});
  SceneManager::LoadScene("Drawn picture scene");
  Step();
  const size_t withPicture = renderer().DeviceCopies();

  SceneManager::LoadScene("Empty scene");
  Step();
  EXPECT_EQ(renderer().DeviceCopies(), withPicture - 1);
  EXPECT_EQ(Screen(80, 200), testing::RenderTest::kBackground);

  SceneManager::LoadScene("Drawn picture scene");
  Step(2);
  EXPECT_EQ(renderer().DeviceCopies(), withPicture);
  EXPECT_EQ(Screen(80, 200), kRed);
  EXPECT_EQ(Screen(120, 200), kGreen);
}

// A picture of one colour is drawn as a filled rectangle; it must give the pixels a stretched blit of the
// same colour gives, tinted or see-through. The second picture differs in one corner texel, so it is
// blitted, and the two are compared away from that corner.
TEST_F(DrawnPictureTest, APictureOfOneColourDrawsThePixelsOfItsBlit) {
  struct Case {
    Color32 texel;
    Color tint;
  };
  // Tints whose products with the texels fall between whole steps, where rounding would tell.
  const Case cases[] = {
      {{201, 103, 57, 255}, Color::White()},
      {{201, 103, 57, 255}, {0.3f, 0.7f, 0.9f, 1}},
      {{201, 103, 57, 255}, {0.3f, 0.7f, 0.9f, 0.6f}},
      {{201, 103, 57, 133}, {1, 1, 1, 0.7f}},
      {{90, 180, 30, 0}, Color::White()},
  };
  for (const Case& c : cases) {
    auto picture = [&](Color32 corner, float x) {
      Texture2D* texture = SolidTexture(c.texel, 4, 4);
      texture->SetPixel32(0, 0, corner);
      texture->Apply();
      SpriteRenderer* sprite = MakeSpriteObject("panel", MakeSprite(texture), {x, 0, 0});
      sprite->GetTransform()->SetLocalScale({25, 25, 1});
      sprite->SetColor(c.tint);
      return sprite;
    };
    SpriteRenderer* uniform = picture(c.texel, -0.5f);
    SpriteRenderer* blitted = picture(kGreen, 0.5f);
    Step();
    EXPECT_EQ(Screen(75, 225), Screen(175, 225)) << "texel " << int(c.texel.r) << "," << int(c.texel.g) << ","
                                                 << int(c.texel.b) << "," << int(c.texel.a);
    EXPECT_NE(Screen(110, 160), Screen(175, 225)) << "the blitted picture shows its corner";
    world_->DestroyImmediate(uniform->GetGameObject());
    world_->DestroyImmediate(blitted->GetGameObject());
  }
}

}  // namespace
}  // namespace engine
