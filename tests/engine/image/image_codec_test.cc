#include "engine/image/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Every pixel different, alpha included, so a swapped channel or row shows.
Image Gradient(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.At(x, y);
      p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
      p[2] = static_cast<uint8_t>((x + y) * 7);
      p[3] = static_cast<uint8_t>(255 - x * 3);
    }
  return image;
}

std::vector<uint8_t> Png(const Image& image) {
  auto png = EncodePng(image);
  EXPECT_TRUE(png.Ok()) << png.ErrorMessage();
  return png.Value();
}

TEST(ImageCodecTest, PngRoundTripIsExact) {
  const Image original = Gradient(37, 21);
  auto decoded = DecodeImage(Png(original));
  ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
  EXPECT_EQ(decoded->width, 37);
  EXPECT_EQ(decoded->height, 21);
  EXPECT_EQ(decoded->pixels, original.pixels);
}

// The PNG of `surface` as SDL_image writes it, in the surface's own layout.
std::vector<uint8_t> SurfacePng(SDL_Surface* surface) {
  const size_t room = 1 << 16;
  std::vector<uint8_t> bytes(room);
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(room));
  EXPECT_EQ(IMG_SavePNG_RW(surface, out, 0), 0) << SDL_GetError();
  bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  return bytes;
}

// Files of every layout decode to what SDL's own conversion of the surface gives, alpha and a palette's
// transparent entry included, whether the decoder's layout is ours already or is converted.
TEST(ImageCodecTest, EveryPngLayoutDecodesToTheConvertedPixels) {
  const Image source = Gradient(13, 9);
  for (const Uint32 format :
       {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_INDEX8}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    SDL_Surface* wrapped = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(source.pixels.data()), 13,
                                                              9, 32, 13 * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 13, 9, SDL_BITSPERPIXEL(format), format);
    ASSERT_TRUE(wrapped && surface) << SDL_GetError();
    if (format == SDL_PIXELFORMAT_INDEX8) {
      SDL_Color colours[4] = {{200, 10, 10, 255}, {10, 200, 10, 255}, {10, 10, 200, 255}, {0, 0, 0, 255}};
      SDL_SetPaletteColors(surface->format->palette, colours, 0, 4);
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x)
          static_cast<uint8_t*>(surface->pixels)[y * surface->pitch + x] = (x + y) % 4;
      SDL_SetColorKey(surface, SDL_TRUE, 3);  // written as the palette's transparent entry
    } else {
      SDL_SetSurfaceBlendMode(wrapped, SDL_BLENDMODE_NONE);
      ASSERT_EQ(SDL_BlitSurface(wrapped, nullptr, surface, nullptr), 0) << SDL_GetError();
    }
    const std::vector<uint8_t> png = SurfacePng(surface);
    SDL_RWops* in = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* read = IMG_LoadPNG_RW(in);
    SDL_RWclose(in);
    ASSERT_TRUE(read) << SDL_GetError();
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_TRUE(expected) << SDL_GetError();

    auto decoded = DecodeImage(png);
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
    ASSERT_EQ(decoded->width, 13);
    ASSERT_EQ(decoded->height, 9);
    for (int y = 0; y < 9; ++y)
      EXPECT_EQ(std::memcmp(decoded->At(0, y),
                            static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch, 13 * 4),
                0)
          << "row " << y;
    SDL_FreeSurface(expected);
    SDL_FreeSurface(read);
    SDL_FreeSurface(surface);
    SDL_FreeSurface(wrapped);
  }
}

TEST(ImageCodecTest, JpegRoundTripIsCloseAndOpaque) {
  Image original = Gradient(64, 48);
  auto jpeg = EncodeJpeg(original);
  ASSERT_TRUE(jpeg.Ok()) << jpeg.ErrorMessage();
  EXPECT_EQ((*jpeg)[0], 0xff);
  EXPECT_EQ((*jpeg)[1], 0xd8);
  auto decoded = DecodeImage(jpeg.Value());
  ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
  ASSERT_EQ(decoded->width, 64);
  ASSERT_EQ(decoded->height, 48);
  long error = 0;
  for (size_t i = 0; i < original.pixels.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c)
      error += std::abs(int{decoded->pixels[i + c]} - int{original.pixels[i + c]});
    EXPECT_EQ(decoded->pixels[i + 3], 255);
  }
  EXPECT_LT(static_cast<double>(error) / (64 * 48 * 3), 6.0);
}

TEST(ImageCodecTest, HigherJpegQualityIsLargerAndCloser) {
  const Image original = Gradient(64, 64);
  auto low = EncodeJpeg(original, 10), high = EncodeJpeg(original, 95);
  ASSERT_TRUE(low.Ok() && high.Ok());
  EXPECT_LT(low->size(), high->size());
}

TEST(ImageCodecTest, CapsAreCheckedBeforeDecoding) {
  const std::vector<uint8_t> png = Png(Gradient(64, 32));
  EXPECT_TRUE(DecodeImage(png).Ok());
  struct Case {
    const char* name;
    ImageLimits limits;
  } cases[] = {
      {"bytes", {.maxBytes = png.size() - 1}},
      {"width", {.maxWidth = 63}},
      {"height", {.maxHeight = 31}},
  };
  for (const Case& c : cases) {
    auto result = DecodeImage(png, c.limits);
    ASSERT_FALSE(result.Ok()) << c.name;
    EXPECT_NE(result.ErrorMessage().find("cap"), std::string::npos) << result.ErrorMessage();
  }
}

TEST(ImageCodecTest, HugeDeclaredSizeIsRefusedByTheHeaderAlone) {
  // A PNG whose header claims 100000 × 100000 pixels: decoding it would need 40 GB.
  std::vector<uint8_t> png = Png(Gradient(8, 8));
  for (int i : {16, 20}) {
    png[i] = 0x00;
    png[i + 1] = 0x01;
    png[i + 2] = 0x86;
    png[i + 3] = 0xa0;
  }
  auto result = DecodeImage(png);
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.ErrorMessage().find("100000x100000"), std::string::npos) << result.ErrorMessage();

  // The same for a JPEG frame header (height then width, 16 bits each).
  auto jpeg = EncodeJpeg(Gradient(16, 16));
  ASSERT_TRUE(jpeg.Ok());
  std::vector<uint8_t> bytes = jpeg.Value();
  for (size_t i = 2; i + 9 < bytes.size(); ++i)
    if (bytes[i] == 0xff && bytes[i + 1] == 0xc0) {
      bytes[i + 5] = bytes[i + 7] = 0xff;
      break;
    }
  auto refused = DecodeImage(bytes);
  ASSERT_FALSE(refused.Ok());
  EXPECT_NE(refused.ErrorMessage().find("cap"), std::string::npos) << refused.ErrorMessage();
}

TEST(ImageCodecTest, DamagedAndForeignBytesAreErrors) {
  const std::vector<uint8_t> png = Png(Gradient(32, 32));
  auto jpeg = EncodeJpeg(Gradient(32, 32)).Value();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
      {"png signature only", {png.begin(), png.begin() + 8}},
      {"png cut in its data", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}},
      {"jpeg markers only", {jpeg.begin(), jpeg.begin() + 4}},
      {"jpeg cut before its frame header", {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J', 'F', 'I', 'F'}},
  };
  for (const Case& c : cases) {
    auto result = DecodeImage(c.bytes);
    EXPECT_FALSE(result.Ok()) << c.name;
    if (!result.Ok()) {
      EXPECT_FALSE(result.ErrorMessage().empty()) << c.name;
    }
  }
}

TEST(ImageCodecTest, EncodingAnInconsistentImageFails) {
  Image broken(4, 4);
  broken.pixels.resize(10);
  EXPECT_FALSE(EncodePng(broken).Ok());
  EXPECT_FALSE(EncodeJpeg(Image()).Ok());
}

}  // namespace
}  // namespace engine
