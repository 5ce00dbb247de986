/*
 * Tests a texture through two views of the same texels: the pixel calls, which count from the
 * lower left, and the stored picture, which starts with the top row. Along with plain reads and
 * writes they cover when texels come into being, by painting or decoding on first need, and how
 * the revision shows that a change was applied. After a refused load, resize or bulk write, the
 * old size or texels are read again, since they must survive.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/image/image_codec.h"

namespace engine {
namespace {

TEST(TextureTest, PixelsCountFromTheLowerLeftInBothForms) {
  Texture2D texture(3, 2);
  EXPECT_EQ(texture.GetPixel32(1, 1), (Color32{0, 0, 0, 0})) << "new textures are transparent black";
  texture.SetPixel32(0, 0, {1, 2, 3, 4});
  // A float channel is scaled by 255 and rounded to the nearest byte: 0.5 gives 127.5, stored as
  // 128.
  texture.SetPixel(2, 1, {1, 0.5f, 0, 1});
  EXPECT_EQ(texture.GetPixel32(2, 1), (Color32{255, 128, 0, 255}));
  EXPECT_FLOAT_EQ(texture.GetPixel(0, 0).b, 3 / 255.0f);

  const std::vector<Color32> pixels = texture.GetPixels32();
  ASSERT_EQ(pixels.size(), 6u);
  EXPECT_EQ(pixels[0], (Color32{1, 2, 3, 4}));        // bottom row first
  EXPECT_EQ(pixels[5], (Color32{255, 128, 0, 255}));  // top right last
  // The stored picture is top row first, as an image file would be.
  EXPECT_EQ(texture.Pixels().At(0, 1)[0], 1);
  // Texel (2, 1) of a picture two rows high is stored in row 2 - 1 - 1 = 0.
  EXPECT_EQ(texture.Pixels().At(2, 0)[1], 128);

  EXPECT_EQ(texture.GetPixel32(-5, 9), texture.GetPixel32(0, 1)) << "reads clamp to the edge";
  texture.SetPixel32(3, 0, {9, 9, 9, 9});  // outside: dropped
  // Had the write been clamped as reads are, it would have landed on texel (2, 0) and changed this
  // list.
  EXPECT_EQ(texture.GetPixels32(), pixels);
}

// A painted picture holds what SetPixel32 would have written texel by texel, painted when first read.
TEST(TextureTest, APaintedPictureHoldsTheTexelsAsSetOneByOne) {
  const auto paint = [](int x, int y) {
    return Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x * y), 200};
  };
  const std::unique_ptr<Texture2D> painted = Texture2D::Painted(5, 3, paint);
  Texture2D bySetting(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) bySetting.SetPixel32(x, y, paint(x, y));
  EXPECT_EQ(painted->Width(), 5);
  EXPECT_EQ(painted->Height(), 3);
  EXPECT_EQ(painted->GetPixels32(), bySetting.GetPixels32());
  EXPECT_TRUE(painted->Pixels().pixels == bySetting.Pixels().pixels) << "rows stored in another order";

  // Painted on the first read of its pixels only, and again once they were let go: the same texels.
  int painting = 0;
  const std::unique_ptr<Texture2D> counted = Texture2D::Painted(5, 3, [&](int x, int y) {
    ++painting;
    return paint(x, y);
  });
  EXPECT_EQ(painting, 0) << "painted before anything read it";
  EXPECT_FALSE(counted->IsDecoded());
  EXPECT_EQ(counted->GetPixels32(), bySetting.GetPixels32());
  (void)counted->GetPixel32(1, 1);
  // 5 × 3 = 15 calls for two reads: the first paints the whole picture and the second reuses it.
  // The read after the release paints all 15 again, hence 30 below.
  EXPECT_EQ(painting, 15) << "painted once per texel";
  counted->ReleaseDecodedPixels();
  EXPECT_FALSE(counted->IsDecoded());
  EXPECT_EQ(counted->GetPixels32(), bySetting.GetPixels32());
  EXPECT_EQ(painting, 30);

  // A size outside the texture's bounds is clamped, as a new texture's is, and nothing is painted.
  int calls = 0;
  const std::unique_ptr<Texture2D> clamped = Texture2D::Painted(0, 4, [&](int, int) {
    ++calls;
    return Color32{};
  });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(clamped->Width(), 1);
}

TEST(TextureTest, SetPixelsNeedsTheExactCount) {
  Texture2D texture(2, 2);
  LogCapture log;
  // Three colours can't fill four texels, so nothing is written, not even the ones that were
  // given.
  EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(3, {1, 1, 1, 1})));
  EXPECT_TRUE(log.Contains("SetPixels", LogLevel::kError));
  EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{}));
  std::vector<Color> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}};
  ASSERT_TRUE(texture.SetPixels(colors));
  EXPECT_EQ(texture.GetPixels()[3].a, 0);
  EXPECT_EQ(texture.GetPixel32(1, 0), (Color32{0, 255, 0, 255}));
}

TEST(TextureTest, ApplyMovesTheRevisionAndCanEndReadability) {
  Texture2D texture(2, 2);
  const uint64_t before = texture.Revision();
  texture.SetPixel32(0, 0, {1, 1, 1, 1});
  EXPECT_EQ(texture.Revision(), before) << "pixel writes wait for Apply";
  texture.Apply();
  EXPECT_GT(texture.Revision(), before);

  // The flag closes the texture to the pixel calls: a single read gives transparent black, a bulk
  // read an empty list, and encoding fails.
  texture.Apply(true);
  EXPECT_FALSE(texture.IsReadable());
  LogCapture log;
  EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{}));
  EXPECT_TRUE(texture.GetPixels32().empty());
  EXPECT_FALSE(texture.EncodeToPng().Ok());
  EXPECT_TRUE(log.Contains("not readable", LogLevel::kError));
  EXPECT_EQ(texture.Pixels().At(0, 1)[0], 1) << "the renderer still has the pixels";
}

TEST(TextureTest, SizesAndMipCountsAreClamped) {
  LogCapture log;
  Texture2D tiny(0, -3);
  EXPECT_EQ(tiny.Width(), 1);
  EXPECT_EQ(tiny.Height(), 1);
  EXPECT_TRUE(log.Contains("outside", LogLevel::kError));

  // The chain halves the longer side down to 1: 256 takes eight halvings, so nine levels with the
  // full size. -1 asks for the whole chain, a larger count is cut to it and a smaller one is kept.
  EXPECT_EQ(Texture2D(256, 64, TextureFormat::ARGB32, -1).MipmapCount(), 9);
  EXPECT_EQ(Texture2D(256, 64, TextureFormat::RGBA32, 50).MipmapCount(), 9);
  EXPECT_EQ(Texture2D(256, 64, TextureFormat::RGBA32, 3).MipmapCount(), 3);
  EXPECT_EQ(Texture2D(256, 64).MipmapCount(), 1);
  EXPECT_EQ(Texture2D(4, 4, TextureFormat::ARGB32).Format(), TextureFormat::ARGB32);
}

TEST(TextureTest, ResizeClearsAndRefusesBadSizes) {
  Texture2D texture(2, 2);
  texture.SetPixel32(0, 0, {5, 5, 5, 5});
  EXPECT_FALSE(texture.Resize(0, 4));
  EXPECT_FALSE(texture.Resize(4, Texture2D::kMaxSize + 1));
  EXPECT_EQ(texture.Width(), 2);
  EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{5, 5, 5, 5}));
  // Read after the refused calls, so the check below measures the successful resize alone, which
  // moves the revision without Apply.
  const uint64_t revision = texture.Revision();
  ASSERT_TRUE(texture.Resize(5, 3, TextureFormat::ARGB32));
  EXPECT_EQ(texture.Width(), 5);
  EXPECT_EQ(texture.Height(), 3);
  EXPECT_EQ(texture.Format(), TextureFormat::ARGB32);
  EXPECT_EQ(texture.GetPixels32(), std::vector<Color32>(15));
  EXPECT_GT(texture.Revision(), revision);
}

TEST(TextureTest, EncodeAndLoadRoundTrip) {
  Texture2D source(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      source.SetPixel32(
          x, y,
          {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 50), 200, static_cast<uint8_t>(100 + x)});
  // PNG is lossless, so every texel must come back equal, the alphas of 100 to 106 included.
  auto png = source.EncodeToPng();
  ASSERT_TRUE(png.Ok()) << png.ErrorMessage();

  Texture2D loaded(1, 1);
  const uint64_t revision = loaded.Revision();
  ASSERT_TRUE(loaded.LoadImage(png.Value()).Ok());
  EXPECT_EQ(loaded.Width(), 7) << "decoding sets the size";
  EXPECT_EQ(loaded.Height(), 5);
  EXPECT_EQ(loaded.GetPixels32(), source.GetPixels32());
  EXPECT_GT(loaded.Revision(), revision) << "a load is applied at once";

  // JPEG is lossy and has no alpha: red only has to come near, and the alpha of 103 at texel (3,
  // 2) returns as 255.
  auto jpg = source.EncodeToJpg();
  ASSERT_TRUE(jpg.Ok());
  ASSERT_TRUE(loaded.LoadImage(jpg.Value()).Ok());
  EXPECT_NEAR(loaded.GetPixel(3, 2).r, source.GetPixel(3, 2).r, 0.1f);
  EXPECT_EQ(loaded.GetPixel32(3, 2).a, 255);
}

// A picture waiting in its file is decoded straight into the place it is copied to and stays undecoded;
// one in memory is copied; a place of another size is refused.
TEST(TextureTest, PixelsCopiedOutOfTheFileLeaveTheTextureUndecoded) {
  Image image(6, 4);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 7);
  auto png = EncodePng(image);
  ASSERT_TRUE(png.Ok());
  auto encoded = Texture2D::FromEncoded(png.Value());
  ASSERT_TRUE(encoded.Ok()) << encoded.ErrorMessage();
  const std::unique_ptr<Texture2D> inMemory = Texture2D::FromImage(image);
  for (const Texture2D* texture : {encoded.Value().get(), inMemory.get()}) {
    // Noted before the copy and compared after it, so one loop serves both the texture made from a
    // file and the one in memory.
    const bool decoded = texture->IsDecoded();
    Image copy(6, 4);
    ASSERT_TRUE(texture->CopyPixelsTo(PixelRows::Of(copy)));
    EXPECT_EQ(copy.pixels, image.pixels);
    EXPECT_EQ(texture->IsDecoded(), decoded) << "no decoded copy kept";
    // 4 × 6 needs as many bytes as 6 × 4, so comparing total sizes alone would let it pass.
    Image other(4, 6);
    EXPECT_FALSE(texture->CopyPixelsTo(PixelRows::Of(other)));
  }
}

TEST(TextureTest, FailedLoadKeepsTheOldPicture) {
  Texture2D texture(2, 3);
  texture.SetPixel32(1, 2, {7, 8, 9, 10});
  // Opens with the first four bytes of a PNG signature and then departs from it.
  const std::vector<uint8_t> garbage{0x89, 'P', 'N', 'G', 1, 2, 3};
  const auto result = texture.LoadImage(garbage);
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(texture.Width(), 2);
  EXPECT_EQ(texture.Height(), 3);
  EXPECT_EQ(texture.GetPixel32(1, 2), (Color32{7, 8, 9, 10}));

  // Over the caller's cap: refused the same way.
  auto png = Texture2D(16, 16).EncodeToPng();
  // This picture is valid in itself; its width of 16 against a cap of 8 is what gets it refused.
  EXPECT_FALSE(texture.LoadImage(png.Value(), {.maxWidth = 8}).Ok());
  EXPECT_EQ(texture.Width(), 2);
}

}  // namespace
}  // namespace engine
