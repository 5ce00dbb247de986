#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/image/image_codec.h"
#include "engine/ui/raw_image.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

// A picture about to be shown on the first frame is decoded on a worker beside the rest of the start; it
// must read and draw as one decoded at its first read, and lose nothing to a change made meanwhile.
class DecodeAheadTest : public testing::RenderTest {
 protected:
  DecodeAheadTest() { MakeCamera(); }

  // 40×30, every texel its own colour.
  static Image Gradient() {
    Image image(40, 30);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        uint8_t* p = image.At(x, y);
        p[0] = static_cast<uint8_t>(x * 6);
        p[1] = static_cast<uint8_t>(y * 8);
        p[2] = static_cast<uint8_t>(x * y);
        p[3] = static_cast<uint8_t>(128 + x + y);
      }
    return image;
  }
  Texture2D* FilePicture(const std::vector<uint8_t>& bytes) {
    auto texture = Texture2D::FromEncoded(bytes);
    EXPECT_TRUE(texture.Ok()) << texture.ErrorMessage();
    return Keep(std::move(texture).Value());
  }
  Texture2D* FilePicture() { return FilePicture(EncodePng(Gradient()).Value()); }
  Color32 Screen(int x, int y) { return PixelAt(renderer().Capture(), x, y); }
};

TEST_F(DecodeAheadTest, APictureDecodedAheadReadsAndCopiesTheSamePixels) {
  const Image expected = Gradient();
  using Read = std::function<Image(const Texture2D&)>;
  const std::pair<const char*, Read> reads[] = {
      {"its pixels", [](const Texture2D& t) { return t.Pixels(); }},
      {"a copy out",
       [](const Texture2D& t) {
         Image out(t.Width(), t.Height());
         EXPECT_TRUE(t.CopyPixelsTo(PixelRows::Of(out)));
         return out;
       }},
  };
  for (const auto& [name, read] : reads) {
    Texture2D* picture = FilePicture();
    picture->DecodeAhead();
    EXPECT_TRUE(picture->DecodingAhead()) << name;
    picture->DecodeAhead();  // a second ask starts no second decode
    EXPECT_EQ(read(*picture).pixels, expected.pixels) << name;
    EXPECT_FALSE(picture->DecodingAhead()) << name << ": the worker's pixels were taken";
    picture->ReleaseDecodedPixels();
    EXPECT_FALSE(picture->IsDecoded()) << name << ": the file still holds them";
    EXPECT_EQ(read(*picture).pixels, expected.pixels) << name << ": read again from the file";
  }
  Texture2D made(4, 4);
  made.DecodeAhead();
  EXPECT_FALSE(made.DecodingAhead()) << "a picture in memory has nothing to decode";
}

// Whatever changes the picture while the worker decodes it wins over the worker's pixels.
TEST_F(DecodeAheadTest, AChangeDuringADecodeAheadWins) {
  const Image file = Gradient();
  const auto other = EncodePng(Image(3, 5));
  struct Case {
    const char* name;
    std::function<void(Texture2D&)> change;
    int width, height;
    Color32 at00;  // texel (0, 0) afterwards
  };
  const Case cases[] = {
      {"a pixel set",
       [](Texture2D& t) {
         t.SetPixel32(0, 0, {1, 2, 3, 4});
       },
       40,
       30,
       {1, 2, 3, 4}},
      {"a resize", [](Texture2D& t) { t.Resize(8, 8); }, 8, 8, {0, 0, 0, 0}},
      {"a new content",
       [&](Texture2D& t) { ASSERT_TRUE(t.LoadImage(other.Value()).Ok()); },
       3,
       5,
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Texture2D* picture = FilePicture();
    picture->DecodeAhead();
    c.change(*picture);
    EXPECT_FALSE(picture->DecodingAhead()) << c.name;
    EXPECT_EQ(picture->Width(), c.width) << c.name;
    EXPECT_EQ(picture->Height(), c.height) << c.name;
    EXPECT_EQ(picture->GetPixel32(0, 0), c.at00) << c.name;
    picture->ReleaseDecodedPixels();
    EXPECT_TRUE(picture->IsDecoded()) << c.name << ": a changed picture's pixels are its only copy";
  }
  // The pixel set keeps the file's other pixels (texel (1, 0) is the image's bottom row).
  Texture2D* picture = FilePicture();
  picture->DecodeAhead();
  picture->SetPixel32(0, 0, {9, 9, 9, 9});
  const uint8_t* p = file.At(1, file.height - 1);
  EXPECT_EQ(picture->GetPixel32(1, 0), (Color32{p[0], p[1], p[2], p[3]}));
}

// A body damaged past its header fails on the worker as it would on the reader: transparent, logged once.
TEST_F(DecodeAheadTest, ADamagedPictureDecodedAheadReadsTransparentLoggedOnce) {
  std::vector<uint8_t> bytes = EncodePng(Gradient()).Value();
  bytes.resize(bytes.size() - 40);
  for (size_t i = 60; i < bytes.size(); ++i) bytes[i] ^= 0x5A;
  Texture2D* picture = FilePicture(bytes);
  picture->SetName("cut");
  picture->DecodeAhead();
  LogCapture log;
  EXPECT_EQ(picture->GetPixel32(5, 5), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(picture->GetPixel32(6, 6), (Color32{0, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("does not decode", LogLevel::kError));
  EXPECT_EQ(log.Lines().size(), size_t{1});
}

// Only what is about to be shown before the first frame decodes ahead: a picture on an inactive object
// waits in its file, one the first frame did not draw is let go after it, and after the first frame a
// newly shown one decodes at its draw. Drawn, a picture decoded ahead gives the frame one decoded at its
// draw gives.
TEST_F(DecodeAheadTest, OnlyPicturesShownBeforeTheFirstFrameDecodeAheadAndDrawAlike) {
  Texture2D* shown = FilePicture();
  Texture2D* hidden = FilePicture();
  Texture2D* widget = FilePicture();
  SpriteRenderer* first = MakeSpriteObject("shown", MakeSprite(shown), {0, 0, 0});
  GameObject* inactive = GameObject::Create("hidden");
  inactive->SetActive(false);
  SpriteRenderer* later = inactive->AddComponent<SpriteRenderer>();
  later->SetSprite(MakeSprite(hidden));
  GameObject* raw = GameObject::Create("raw");
  raw->SetActive(false);
  raw->AddComponent<RawImage>()->SetTexture(widget);
  EXPECT_TRUE(shown->DecodingAhead());
  EXPECT_FALSE(hidden->DecodingAhead());
  EXPECT_FALSE(hidden->IsDecoded());
  EXPECT_FALSE(widget->DecodingAhead()) << "set on an inactive object: not shown";
  raw->SetActive(true);
  EXPECT_TRUE(widget->DecodingAhead()) << "shown once its object is active";
  raw->SetActive(false);

  Step();
  EXPECT_FALSE(shown->IsDecoded()) << "the device copy stands for the pixels";
  EXPECT_FALSE(widget->DecodingAhead() || widget->IsDecoded()) << "not drawn on the first frame: let go";
  const Image aheadFrame = renderer().Capture();
  EXPECT_NE(PixelAt(aheadFrame, 100, 200), kBackground) << "the picture is on the frame";

  // The same picture from another file, shown after the first frame in place of the first: no decode
  // ahead, the same frame.
  first->GetGameObject()->SetActive(false);
  later->GetGameObject()->SetActive(true);
  EXPECT_FALSE(hidden->DecodingAhead());
  EXPECT_FALSE(hidden->IsDecoded());
  Step();
  EXPECT_EQ(renderer().Capture().pixels, aheadFrame.pixels);
}

}  // namespace
}  // namespace engine
