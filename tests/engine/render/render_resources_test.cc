#include "engine/render/render_resources.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/render/render_device.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

class RenderResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_ / "Images");
    Image image(4, 2);
    image.At(3, 0)[0] = 200;  // top right
    image.At(3, 0)[3] = 255;
    ASSERT_TRUE(Files::WriteAllBytes(folder_ / "Images/cover.png", EncodePng(image).Value(), folder_).Ok());
    ASSERT_TRUE(Files::WriteAllBytes(folder_ / "Images/broken.png", std::vector<uint8_t>{0x89, 'P', 'N', 'G'},
                                     folder_)
                    .Ok());
    // A whole header (signature and size) whose picture data is cut off.
    std::vector<uint8_t> cut = EncodePng(image).Value();
    cut.resize(33);
    ASSERT_TRUE(Files::WriteAllBytes(folder_ / "Images/cut.png", cut, folder_).Ok());
    Resources::SetRoot(folder_.Path());
    RegisterImageLoaders();
  }
  void TearDown() override { Resources::SetRoot({}); }

  testing::TempFolder folder_;
};

TEST_F(RenderResourcesTest, ImagesLoadAsTexturesAndSprites) {
  Ref<Texture2D> texture = Resources::Load<Texture2D>("Images/cover");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Name(), "cover");
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->GetPixel32(3, 1), (Color32{200, 0, 0, 255}));

  Ref<Sprite> sprite = Resources::Load<Sprite>("Images/cover");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Name(), "cover");
  EXPECT_EQ(sprite->TextureRect(), Rect(0, 0, 4, 2));
  EXPECT_EQ(sprite->NormalizedPivot(), Vector2(0.5f, 0.5f));
  ASSERT_NE(sprite->GetTexture(), nullptr);
  EXPECT_NE(sprite->GetTexture(), texture.Get()) << "the sprite owns its own texture";
}

TEST_F(RenderResourcesTest, DamagedImagesLoadNothingAndSayWhy) {
  LogCapture log;
  EXPECT_FALSE(Resources::Load<Sprite>("Images/broken"));
  EXPECT_TRUE(log.Contains("Images/broken.png", LogLevel::kError));
}

// Loading costs the file, not the pixels: they are decoded when first read (the first draw) and kept.
TEST_F(RenderResourcesTest, PicturesAreDecodedOnFirstUse) {
  Ref<Sprite> sprite = Resources::Load<Sprite>("Images/cover");
  ASSERT_TRUE(sprite);
  Texture2D& texture = *sprite->GetTexture();
  EXPECT_EQ(sprite->TextureRect(), Rect(0, 0, 4, 2)) << "the size comes from the header";
  EXPECT_FALSE(texture.IsDecoded());
  EXPECT_EQ(texture.GetPixel32(3, 1), (Color32{200, 0, 0, 255}));
  EXPECT_TRUE(texture.IsDecoded());
  EXPECT_EQ(texture.Pixels().pixels.size(), size_t{4 * 2 * 4});
}

// A picture whose header reads but whose data is damaged loads at its size and reads transparent, logged
// once when it is first used.
TEST_F(RenderResourcesTest, APictureDamagedPastItsHeaderReadsTransparent) {
  Ref<Texture2D> texture = Resources::Load<Texture2D>("Images/cut");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 4);
  LogCapture log;
  EXPECT_EQ(texture->GetPixel32(3, 1), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(texture->GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("does not decode", LogLevel::kError));
  EXPECT_EQ(log.Lines().size(), size_t{1});
}

// The picture as the device draws it into a clear 4x2 target, top row first.
Image DrawnPicture(RenderDevice& device, Texture2D& texture) {
  RenderTexture target(4, 2, 0);
  device.SetTarget(&target);
  device.Clear(ToColor(Color32{0, 0, 0, 0}));
  DrawItem item;
  item.texture = &texture;
  item.dest = Rect(0, 0, 4, 2);
  item.color = ToColor(Color32{255, 255, 255, 255});
  device.Draw(item);
  Image drawn = device.Read(Rect(0, 0, 4, 2));
  device.SetTarget(nullptr);
  return drawn;
}

// A picture of the assets folder is held once: once the device has its copy, neither its pixels nor its
// file stay, and drawn again (its copy dropped at a scene change) it is read from its file anew. A file
// changed in between reads as damaged, never as another picture; a bundle's entry, which cannot be read
// again, keeps its file.
TEST_F(RenderResourcesTest, APictureLetsItsFileGoOnceDrawnAndReadsItAgain) {
  auto device = RenderDevice::CreateSoftware();
  ASSERT_TRUE(device);
  Ref<Texture2D> texture = Resources::Load<Texture2D>("Images/cover");
  ASSERT_TRUE(texture);
  EXPECT_GT(texture->HeldFileBytes(), 0u);
  EXPECT_EQ(DrawnPicture(*device, *texture).At(3, 0)[0], 200);
  EXPECT_EQ(texture->HeldFileBytes(), 0u);
  EXPECT_FALSE(texture->IsDecoded());

  device->ReleasePictures();
  const Image again = DrawnPicture(*device, *texture);
  EXPECT_EQ(again.At(3, 0)[0], 200) << "read from its file again";
  EXPECT_EQ(again.At(3, 0)[3], 255);
  EXPECT_EQ(texture->GetPixel32(3, 1), (Color32{200, 0, 0, 255})) << "a later reader decodes it too";

  Image other(4, 2);
  other.At(0, 0)[1] = 90;
  other.At(0, 0)[3] = 255;
  ASSERT_TRUE(Files::WriteAllBytes(folder_ / "Images/cover.png", EncodePng(other).Value(), folder_).Ok());
  device->ReleasePictures();
  texture->ReleaseDecodedPixels();
  LogCapture log;
  const Image changed = DrawnPicture(*device, *texture);
  EXPECT_EQ(changed.At(0, 0)[3], 0) << "not the new file's picture";
  EXPECT_EQ(changed.At(3, 0)[3], 0);
  EXPECT_TRUE(log.Contains("cannot be read again", LogLevel::kError));

  ResourceFile entry;
  entry.path = "bundle/cover.png";
  entry.name = "cover";
  entry.extension = ".png";
  entry.bytes = EncodePng(other).Value();
  std::unique_ptr<Object> made = Resources::Make(typeid(Texture2D), entry);
  auto* fromBundle = dynamic_cast<Texture2D*>(made.get());
  ASSERT_NE(fromBundle, nullptr);
  EXPECT_EQ(DrawnPicture(*device, *fromBundle).At(0, 0)[1], 90);
  EXPECT_EQ(fromBundle->HeldFileBytes(), entry.bytes.size()) << "kept to decode it again";
}

}  // namespace
}  // namespace engine
