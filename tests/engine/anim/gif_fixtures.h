/*
 * Builds small GIF files in memory for tests. MakeGif drives giflib's encoder in the order the
 * format needs: screen and palette, optional loop block, then the frames. giflib hands its output
 * to AppendBytes, which adds it to the vector passed as user data, so the bytes are complete only
 * once the file is closed.
 */
#pragma once

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine::testing {

// A GIF of solid frames written with giflib's encoder: each frame is a colour index and a delay.
struct GifSpec {
  int width = 2;
  int height = 2;
  std::vector<std::pair<int, int>> frames;  // colour index (red, green, blue, white), centiseconds
  // Empty writes no loop block, which differs from a written 0, the usual mark for endless
  // looping.
  std::optional<int> loopCount;
};

inline int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  // giflib takes any count other than the requested length as a failed write.
  return length;
}

inline std::vector<uint8_t> MakeGif(const GifSpec& spec) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, &AppendBytes, &error);
  EXPECT_NE(gif, nullptr);
  EGifSetGifVersion(gif, true);
  GifColorType colors[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colors);
  EXPECT_EQ(EGifPutScreenDesc(gif, spec.width, spec.height, 8, 0, map), GIF_OK);
  GifFreeMapObject(map);
  if (spec.loopCount) {
    // Sub-block id 1, then the count with its low byte first: 300 becomes 44, 1.
    const uint8_t loop[] = {1, static_cast<uint8_t>(*spec.loopCount & 0xFF),
                            static_cast<uint8_t>(*spec.loopCount >> 8)};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
  }
  for (const auto& [color, delay] : spec.frames) {
    // A control block applies to the image after it, so each frame writes its own first.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, spec.width, spec.height, false, nullptr), GIF_OK);
    std::vector<GifPixelType> row(spec.width, static_cast<GifPixelType>(color));
    for (int y = 0; y < spec.height; ++y) EGifPutLine(gif, row.data(), spec.width);
  }
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  return out;
}

}  // namespace engine::testing
