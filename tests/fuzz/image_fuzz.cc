#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "engine/image/image_codec.h"

// Pictures come from servers, bundles and players' files: any bytes must decode or fail cleanly, and a
// decoded picture must be whole and encodable. Caps are lowered to keep each run small.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::ImageLimits limits{.maxBytes = 1 << 20, .maxWidth = 1024, .maxHeight = 1024};
  auto image = engine::DecodeImage(std::span<const uint8_t>(data, size), limits);
  if (!image) return 0;
  const engine::Image& decoded = image.Value();
  if (decoded.width < 1 || decoded.height < 1 || decoded.width > limits.maxWidth ||
      decoded.height > limits.maxHeight ||
      decoded.pixels.size() != static_cast<size_t>(decoded.width) * decoded.height * 4)
    std::abort();
  // A part of it decoded on its own (a row at a time for a PNG) gives the same pixels.
  const int left = decoded.width / 3, top = decoded.height / 4;
  engine::Image part(decoded.width - left, std::max(1, decoded.height / 2));
  if (!engine::DecodeImageInto(
          std::span<const uint8_t>(data, size), limits,
          engine::PixelWindow{engine::PixelRows::Of(part), decoded.width, decoded.height, left, top}))
    std::abort();
  for (int y = 0; y < part.height; ++y)
    if (std::memcmp(part.At(0, y), decoded.At(left, top + y), static_cast<size_t>(part.width) * 4) != 0)
      std::abort();
  if (decoded.width * decoded.height <= 64 * 64) {
    auto png = engine::EncodePng(decoded);
    if (!png) std::abort();
    auto again = engine::DecodeImage(png.Value(), limits);
    if (!again || again->pixels != decoded.pixels) std::abort();
  }
  return 0;
}
