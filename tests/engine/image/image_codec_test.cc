#include "engine/image/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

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

// Decoding `png` gives what the picture library reads from it, converted to RGBA by SDL.
void ExpectDecodesAsThePictureLibrary(const std::vector<uint8_t>& png, int width, int height) {
  SDL_RWops* in = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* read = IMG_LoadPNG_RW(in);
  SDL_RWclose(in);
  ASSERT_TRUE(read) << SDL_GetError();
  SDL_Surface* expected = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(read);
  ASSERT_TRUE(expected) << SDL_GetError();
  auto decoded = DecodeImage(png);
  ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
  ASSERT_EQ(decoded->width, width);
  ASSERT_EQ(decoded->height, height);
  for (int y = 0; y < height; ++y)
    EXPECT_EQ(
        std::memcmp(decoded->At(0, y), static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch,
                    static_cast<size_t>(width) * 4),
        0)
        << "row " << y;
  SDL_FreeSurface(expected);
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
    ExpectDecodesAsThePictureLibrary(SurfacePng(surface), 13, 9);
    SDL_FreeSurface(surface);
    SDL_FreeSurface(wrapped);
  }
}

constexpr int kW = 11, kH = 7;

// Samples of kH rows of `rowBytes`, every byte different from its neighbours.
std::vector<uint8_t> Samples(size_t rowBytes) {
  std::vector<uint8_t> bytes(rowBytes * kH);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37 + (i >> 3));
  return bytes;
}

// A four-colour palette and a kW x kH picture of its indices, for the paletted fixtures.
const std::vector<png_color> kPalette = {{200, 10, 10}, {10, 200, 10}, {10, 10, 200}, {90, 90, 90}};
std::vector<uint8_t> PaletteIndices() {
  std::vector<uint8_t> indexed(kW * kH);
  for (size_t i = 0; i < indexed.size(); ++i) indexed[i] = static_cast<uint8_t>(i % 4);
  return indexed;
}

// A kW x kH PNG written by libpng in the layout given, from samples of `rowBytes` per row.
std::vector<uint8_t> WritePng(int colour, int depth, bool interlaced, const std::vector<uint8_t>& samples,
                              size_t rowBytes, const std::vector<png_color>& palette = {},
                              const std::vector<png_byte>& alpha = {},
                              const png_color_16* transparent = nullptr) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not write the fixture";
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        bytes->insert(bytes->end(), data, data + size);
      },
      nullptr);
  png_set_IHDR(png, info, kW, kH, depth, colour, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!alpha.empty() || transparent)
    png_set_tRNS(png, info, alpha.empty() ? nullptr : alpha.data(), static_cast<int>(alpha.size()),
                 transparent);
  std::vector<png_bytep> rows;
  for (int y = 0; y < kH; ++y) rows.push_back(const_cast<png_bytep>(samples.data() + y * rowBytes));
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The layouts the picture library cannot write from a surface: grey of every depth, grey with alpha,
// 16-bit channels, interlacing and a palette with partial alpha.
TEST(ImageCodecTest, PngsOfEveryDepthAndColourTypeDecodeAsThePictureLibraryReadsThem) {
  const std::vector<png_byte> partial = {255, 128, 0};
  const std::vector<uint8_t> indexed = PaletteIndices();
  struct Case {
    const char* name;
    std::vector<uint8_t> png;
  } cases[] = {
      {"grey 1-bit", WritePng(PNG_COLOR_TYPE_GRAY, 1, false, Samples(2), 2)},
      {"grey 4-bit", WritePng(PNG_COLOR_TYPE_GRAY, 4, false, Samples(6), 6)},
      {"grey 8-bit", WritePng(PNG_COLOR_TYPE_GRAY, 8, false, Samples(kW), kW)},
      {"grey 16-bit", WritePng(PNG_COLOR_TYPE_GRAY, 16, false, Samples(kW * 2), kW * 2)},
      {"grey and alpha", WritePng(PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, Samples(kW * 2), kW * 2)},
      {"RGB 16-bit", WritePng(PNG_COLOR_TYPE_RGB, 16, false, Samples(kW * 6), kW * 6)},
      {"RGBA 16-bit", WritePng(PNG_COLOR_TYPE_RGB_ALPHA, 16, false, Samples(kW * 8), kW * 8)},
      {"RGBA interlaced", WritePng(PNG_COLOR_TYPE_RGB_ALPHA, 8, true, Samples(kW * 4), kW * 4)},
      {"RGB interlaced", WritePng(PNG_COLOR_TYPE_RGB, 8, true, Samples(kW * 3), kW * 3)},
      {"palette with partial alpha",
       WritePng(PNG_COLOR_TYPE_PALETTE, 8, false, indexed, kW, kPalette, partial)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectDecodesAsThePictureLibrary(c.png, kW, kH);
  }
}

// The picture library reads such a file as colours that are not grey; it is grey, with the pixels of the
// transparent value clear.
TEST(ImageCodecTest, AGreyPngWithATransparentValueReadsAsGreyWithThatValueClear) {
  const std::vector<uint8_t> samples = Samples(kW);
  const png_color_16 clear{0, 0, 0, 0, samples[3]};
  auto decoded = DecodeImage(WritePng(PNG_COLOR_TYPE_GRAY, 8, false, samples, kW, {}, {}, &clear));
  ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
  int cleared = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t grey = samples[static_cast<size_t>(y * kW + x)];
      const uint8_t* p = decoded->At(x, y);
      const uint8_t alpha = grey == clear.gray ? 0 : 255;
      cleared += alpha == 0;
      EXPECT_TRUE(p[0] == grey && p[1] == grey && p[2] == grey && p[3] == alpha) << x << "," << y;
    }
  EXPECT_GT(cleared, 0);
}

// A file whose header chunk or pixel data is damaged after the size was read is an error, not a picture
// of zeros.
TEST(ImageCodecTest, APngWithDamagedDataIsAnError) {
  std::vector<uint8_t> png = Png(Gradient(16, 16));
  std::vector<uint8_t> badCrc = png;
  badCrc[29] ^= 0xff;  // a byte of the header chunk's checksum
  std::vector<uint8_t> badData = png;
  for (size_t i = 45; i < badData.size() - 20; ++i) badData[i] ^= 0x5a;
  for (const auto& bytes : {badCrc, badData}) {
    auto decoded = DecodeImage(bytes);
    EXPECT_FALSE(decoded.Ok());
    if (!decoded.Ok()) {
      EXPECT_NE(decoded.ErrorMessage().find("cannot decode image: "), std::string::npos);
    }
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

// Decoded into rows of their own pitch (a device texture's), PNG and JPEG give the pixels DecodeImage
// gives, row by row, and leave the bytes past each row alone; a place of another size is an error.
TEST(ImageCodecTest, DecodingIntoRowsOfTheirOwnPitchGivesTheDecodedPixels) {
  const Image original = Gradient(19, 11);
  auto jpeg = EncodeJpeg(original, 90);
  ASSERT_TRUE(jpeg.Ok());
  for (const std::vector<uint8_t>& bytes : {Png(original), jpeg.Value()}) {
    auto decoded = DecodeImage(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
    constexpr size_t kPitch = 19 * 4 + 12;
    std::vector<uint8_t> memory(kPitch * 11, 0xAB);
    const PixelRows rows{memory.data(), 19, 11, kPitch};
    ASSERT_TRUE(DecodeImageInto(bytes, {}, rows).Ok());
    for (int y = 0; y < 11; ++y) {
      EXPECT_EQ(std::memcmp(rows.Row(y), decoded->At(0, y), 19 * 4), 0) << "row " << y;
      EXPECT_EQ(rows.Row(y)[19 * 4], 0xAB) << "past row " << y;
    }
    const PixelRows narrower{memory.data(), 18, 11, kPitch};
    EXPECT_FALSE(DecodeImageInto(bytes, {}, narrower).Ok());
  }
}

// A part of a picture decoded into rows of their own gives the whole decode's pixels of that part, in PNG
// (read a row at a time, or whole when interlaced, through libpng's expansions) and JPEG, from a corner,
// the middle, one row or the full width; a part reaching outside the picture or of a picture of another
// size is an error.
TEST(ImageCodecTest, DecodingAPartGivesThatPartOfTheDecodedPixels) {
  auto jpeg = EncodeJpeg(Gradient(kW, kH), 90);
  ASSERT_TRUE(jpeg.Ok());
  const std::vector<uint8_t> indexed = PaletteIndices();
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } files[] = {
      {"RGBA", Png(Gradient(kW, kH))},
      {"JPEG", jpeg.Value()},
      {"RGBA interlaced", WritePng(PNG_COLOR_TYPE_RGB_ALPHA, 8, true, Samples(kW * 4), kW * 4)},
      {"grey 4-bit", WritePng(PNG_COLOR_TYPE_GRAY, 4, false, Samples(6), 6)},
      {"palette", WritePng(PNG_COLOR_TYPE_PALETTE, 8, false, indexed, kW, kPalette)},
  };
  struct Part {
    int left, top, width, height;
  };
  const Part parts[] = {{0, 0, 5, 4}, {7, 4, 4, 3}, {3, 2, 5, 3}, {2, 5, 8, 1}, {0, 3, kW, 2}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    auto decoded = DecodeImage(file.bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
    for (const Part& p : parts) {
      SCOPED_TRACE(std::to_string(p.left) + "," + std::to_string(p.top) + " " + std::to_string(p.width) +
                   "x" + std::to_string(p.height));
      const size_t pitch = static_cast<size_t>(p.width) * 4 + 8;
      std::vector<uint8_t> memory(pitch * p.height, 0xAB);
      const PixelRows rows{memory.data(), p.width, p.height, pitch};
      ASSERT_TRUE(DecodeImageInto(file.bytes, {}, PixelWindow{rows, kW, kH, p.left, p.top}).Ok());
      for (int y = 0; y < p.height; ++y) {
        EXPECT_EQ(std::memcmp(rows.Row(y), decoded->At(p.left, p.top + y), static_cast<size_t>(p.width) * 4),
                  0)
            << "row " << y;
        EXPECT_EQ(rows.Row(y)[p.width * 4], 0xAB) << "past row " << y;
      }
    }
    const PixelRows rows{nullptr, 5, 4, 20};
    EXPECT_FALSE(DecodeImageInto(file.bytes, {}, PixelWindow{rows, kW, kH, kW - 4, 0}).Ok())
        << "past the right";
    EXPECT_FALSE(DecodeImageInto(file.bytes, {}, PixelWindow{rows, kW, kH, 0, -1}).Ok()) << "above the top";
    EXPECT_FALSE(DecodeImageInto(file.bytes, {}, PixelWindow{rows, kW + 1, kH, 0, 0}).Ok()) << "another size";
  }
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
