/*
 * Builds small GIFs in memory with giflib's encoder, runs them through GifDecoder::Decode and
 * compares the composited canvases, delays, loop count or error with values worked out by hand. A
 * test describes its file as a GifPlan holding ImagePlans, BuildGif turns the plan into bytes, and
 * Pixel and Pixels read the decoded frames back as RGBA values. Pictures are given as palette
 * indices, so an expected colour depends on the plan's global map, or on an image's local map
 * where there is one.
 */
#include "engine/formats/gif_decoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace engine {
namespace {

// A GIF written with giflib's encoder, so the decoder is checked against the library's own output.
struct ImagePlan {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;  // width × height, rows top to bottom
  int delayCentiseconds = 0;
  int disposal = DISPOSAL_UNSPECIFIED;
  int transparent = NO_TRANSPARENT_COLOR;
  bool interlaced = false;
  std::vector<GifColorType> localColors;  // a power of two in size, or empty
};

// Leaves timing, disposal, transparency, interlacing and local colours at their defaults; tests
// add them through With or by setting the field on a finished plan.
ImagePlan Image(int left, int top, int width, int height, std::vector<uint8_t> indices) {
  ImagePlan image;
  image.left = left;
  image.top = top;
  image.width = width;
  image.height = height;
  image.indices = std::move(indices);
  return image;
}

// Takes the image by value and returns the changed copy, so it can wrap Image() directly inside a
// GifPlan's list.
ImagePlan With(ImagePlan image, int delayCentiseconds, int disposal, int transparent = NO_TRANSPARENT_COLOR) {
  image.delayCentiseconds = delayCentiseconds;
  image.disposal = disposal;
  image.transparent = transparent;
  return image;
}

struct GifPlan {
  GifPlan(int width, int height, std::vector<ImagePlan> images, std::optional<int> loopCount = {})
      : width(width), height(height), images(std::move(images)), loopCount(loopCount) {}
  int width;
  int height;
  std::vector<ImagePlan> images;
  // Empty means that no loop block is written, which differs from 0, a count that is written to
  // the file.
  std::optional<int> loopCount;
  // Indices 0 to 3 are red, green, blue and white. The size has to be a power of two, or
  // GifMakeMapObject returns null.
  std::vector<GifColorType> colors = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
};

// The output callback for giflib. UserData is the vector pointer handed to EGifOpen, and returning
// the full length reports the write as complete.
int WriteToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

std::vector<uint8_t> BuildGif(const GifPlan& plan) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, &WriteToVector, &error);
  EXPECT_NE(gif, nullptr);
  // Selects GIF89a, the version that defines the extensions used below. It must come before the
  // screen descriptor, since that call writes the signature.
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = GifMakeMapObject(static_cast<int>(plan.colors.size()), plan.colors.data());
  EXPECT_EQ(EGifPutScreenDesc(gif, plan.width, plan.height, 8, 0, global), GIF_OK);
  // giflib has made its own copy of the map, so this one is released here; the local maps below
  // are handled the same way.
  GifFreeMapObject(global);
  // Tests for presence and not for the value, so a count of 0 still produces a block.
  if (plan.loopCount) {
    // Sub-block id 1, then the count with its low byte first: 3 becomes {1, 3, 0} and 65535
    // becomes {1, 0xFF, 0xFF}.
    const uint8_t loop[] = {1, static_cast<uint8_t>(*plan.loopCount & 0xFF),
                            static_cast<uint8_t>(*plan.loopCount >> 8)};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
  }
  for (const ImagePlan& image : plan.images) {
    // A graphics control extension applies to the image that follows it, so it is written before
    // the image descriptor.
    GraphicsControlBlock control{image.disposal, false, image.delayCentiseconds, image.transparent};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), GIF_OK);
    ColorMapObject* local =
        image.localColors.empty()
            ? nullptr
            : GifMakeMapObject(static_cast<int>(image.localColors.size()), image.localColors.data());
    EXPECT_EQ(
        EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, image.interlaced, local),
        GIF_OK);
    if (local) GifFreeMapObject(local);
    std::vector<GifPixelType> row(image.width);
    for (int y = 0; y < image.height; ++y) {
      // EGifPutLine takes a mutable row and masks its values in place, so it gets a copy and the
      // plan stays const. Rows go out in the order of `indices` even when the image is interlaced;
      // the interlace flag reorders nothing here, so such a plan must already hold its rows in
      // pass order.
      std::copy_n(image.indices.begin() + y * image.width, image.width, row.begin());
      EXPECT_EQ(EGifPutLine(gif, row.data(), image.width), GIF_OK);
    }
  }
  // Closing writes the trailer and frees `gif`, so `out` is a whole file only after this call.
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  return out;
}

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kClear{0, 0, 0, 0};

Rgba Pixel(const GifFrame& frame, int x, int y) {
  // Four bytes per pixel, rows without padding: in a frame 4 wide, pixel (1, 1) starts at byte (1
  // * 4 + 1) * 4 = 20.
  const uint8_t* p = &frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Every pixel of a frame, as a row-major list, for comparing whole canvases.
std::vector<Rgba> Pixels(const GifFrame& frame) {
  std::vector<Rgba> pixels;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) pixels.push_back(Pixel(frame, x, y));
  return pixels;
}

TEST(GifDecoderTest, CompositesFramesWithTransparencyAndDisposal) {
  // Index 3 is the transparent value in the second image but plain white in the fourth, because
  // transparency belongs to one image's control block.
  const GifPlan plan{4,
                     2,
                     {
                         With(Image(0, 0, 4, 2, std::vector<uint8_t>(8, 0)), 5, DISPOSE_DO_NOT),
                         // Green, then a transparent pixel that keeps the red below; cleared afterwards.
                         With(Image(1, 0, 2, 1, {1, 3}), 0, DISPOSE_BACKGROUND, 3),
                         // Blue, undone afterwards.
                         With(Image(0, 1, 1, 1, {2}), 250, DISPOSE_PREVIOUS),
                         Image(3, 1, 1, 1, {3}),
                     }};
  auto decoded = GifDecoder::Decode(BuildGif(plan));
  ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
  const GifAnimation& gif = decoded.Value();
  EXPECT_EQ(gif.width, 4);
  EXPECT_EQ(gif.height, 2);
  // Stops the test on a wrong count, since the loop below uses the frame number to index
  // `expected` and `delays`.
  ASSERT_EQ(gif.frames.size(), 4u);

  // The first four entries are the top row. In the third canvas both pixels of the second image's
  // area are clear, even the one where red had shown through. In the fourth the blue pixel is red
  // again and white sits at (3, 1), entry 1 * 4 + 3 = 7.
  const std::vector<std::vector<Rgba>> expected = {
      {kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed},
      {kRed, kGreen, kRed, kRed, kRed, kRed, kRed, kRed},
      {kRed, kClear, kClear, kRed, kBlue, kRed, kRed, kRed},
      {kRed, kClear, kClear, kRed, kRed, kRed, kRed, kWhite},
  };
  const float delays[] = {0.05f, 0.1f, 2.5f, 0.1f};  // 0 plays as 0.1 s
  for (size_t i = 0; i < gif.frames.size(); ++i) {
    EXPECT_EQ(gif.frames[i].width, 4);
    EXPECT_EQ(gif.frames[i].height, 2);
    EXPECT_EQ(Pixels(gif.frames[i]), expected[i]) << "frame " << i;
    EXPECT_FLOAT_EQ(gif.frames[i].delaySeconds, delays[i]) << "frame " << i;
  }
}

TEST(GifDecoderTest, ReadsTheLoopBlock) {
  // No block reads as -1, so it stays distinct from a stored 0; 65535 is the largest count two
  // bytes can hold.
  const std::optional<int> loops[] = {std::nullopt, 0, 3, 65535};
  for (const auto& loop : loops) {
    const GifPlan plan{1, 1, {Image(0, 0, 1, 1, {0})}, loop};
    auto decoded = GifDecoder::Decode(BuildGif(plan));
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
    EXPECT_EQ(decoded->loopCount, loop.value_or(-1));
  }
}

TEST(GifDecoderTest, InterlacedLocalMappedAndClippedImagesLandInPlace) {
  // Interlaced rows are stored in pass order: 0, 8 | 4 | 2, 6 | 1, 3, 5, 7, 9.
  const std::vector<uint8_t> byRow = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
  std::vector<uint8_t> stored;
  // Puts the rows into file order: stored[3] is byRow[2], which is 2. A decoder that ignored the
  // interlacing would show that blue in row 3.
  for (int row : {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}) stored.push_back(byRow[row]);
  // The second image covers columns 2 to 3 and rows 8 to 10 of a 3 x 10 canvas, so just (2, 8) and
  // (2, 9) are visible. Their indices are 0 and 1, which the swapped local map turns into green
  // and red.
  GifPlan plan{3, 10, {Image(0, 0, 1, 10, stored), Image(2, 8, 2, 3, {0, 0, 1, 1, 1, 1})}};
  plan.images[0].interlaced = true;
  // A local map swaps the first two colours; the image reaches past the canvas on both sides.
  plan.images[1].localColors = {plan.colors[1], plan.colors[0]};
  auto decoded = GifDecoder::Decode(BuildGif(plan));
  ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
  const Rgba colours[] = {kRed, kGreen, kBlue, kWhite};
  const GifFrame& last = decoded->frames.back();
  for (int y = 0; y < 10; ++y) EXPECT_EQ(Pixel(last, 0, y), colours[byRow[y]]) << "row " << y;
  EXPECT_EQ(Pixel(last, 2, 8), kGreen);
  EXPECT_EQ(Pixel(last, 2, 9), kRed);
  // Neither image covers this pixel, so it shows that the canvas starts out transparent.
  EXPECT_EQ(Pixel(last, 1, 9), kClear);
}

TEST(GifDecoderTest, BrokenAndOversizedFilesAreErrors) {
  const std::vector<uint8_t> good = BuildGif(GifPlan(
      4, 2, {Image(0, 0, 4, 2, std::vector<uint8_t>(8, 1)), Image(0, 0, 4, 2, std::vector<uint8_t>(8, 2))}));
  // Proves that the undamaged file decodes under the default limits, so the failures below come
  // from the cut or the lowered limit.
  ASSERT_TRUE(GifDecoder::Decode(good).Ok());

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    GifLimits limits;
  };
  // Returns default limits with one field replaced through a pointer to member, so a case can trip
  // just the cap it names.
  auto limit = [](auto GifLimits::*field, auto value) {
    GifLimits limits;
    limits.*field = value;
    return limits;
  };
  const std::string junk = "GIF89a not really";
  // The lowered caps sit just under what `good` needs: width 3 against 4, one frame against two,
  // and 63 output bytes against 4 * 2 pixels * 4 bytes * 2 frames = 64. The header case keeps the
  // 6-byte signature and two bytes of the screen descriptor.
  const Case cases[] = {
      {"empty", {}, {}},
      {"not a gif", std::vector<uint8_t>(junk.begin(), junk.end()), {}},
      {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 8), {}},
      {"cut in an image", std::vector<uint8_t>(good.begin(), good.end() - 12), {}},
      {"too many bytes", good, limit(&GifLimits::maxBytes, good.size() - 1)},
      {"too wide", good, limit(&GifLimits::maxDimension, 3)},
      {"too many frames", good, limit(&GifLimits::maxFrames, size_t{1})},
      {"too much output", good, limit(&GifLimits::maxOutputBytes, size_t{4 * 2 * 4 * 2 - 1})},
  };
  for (const Case& c : cases) {
    auto decoded = GifDecoder::Decode(c.bytes, c.limits);
    ASSERT_FALSE(decoded.Ok()) << c.what;
    // rfind with position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(decoded.ErrorMessage().rfind("GIF: ", 0), 0u) << c.what << ": " << decoded.ErrorMessage();
  }
}

}  // namespace
}  // namespace engine
