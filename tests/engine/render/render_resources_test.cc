#include "engine/render/render_resources.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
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
    ASSERT_TRUE(Files::WriteAllBytes(folder_ / "Images/cover.png", EncodePng(image).Value()).Ok());
    ASSERT_TRUE(
        Files::WriteAllBytes(folder_ / "Images/broken.png", std::vector<uint8_t>{0x89, 'P', 'N', 'G'}).Ok());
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

}  // namespace
}  // namespace engine
