#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/result.h"
#include "engine/image/image.h"

namespace engine {

// Caps for images from outside the program. The header is checked before any pixel is decoded, so a
// small file that claims a huge picture is refused without allocating it.
struct ImageLimits {
  size_t maxBytes = size_t{32} << 20;
  int maxWidth = 8192;
  int maxHeight = 8192;
};

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
  ImageFormat format;
  int width;
  int height;
};

// What DecodeImage checks before it decodes: the signature, the header and the caps. Cheap: no pixel is
// read, so a picture's size is known without decoding it.
Result<ImageHeader> CheckImageHeader(std::span<const uint8_t> bytes, const ImageLimits& limits = {});

// Decodes PNG or JPEG bytes (told apart by their signature) to RGBA. Other formats, damaged files and
// pictures over the caps are errors.
Result<Image> DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits = {});
// The same pixels decoded into `out`, which must be of the header's size; no decoded copy of the whole
// picture is held beside it.
Status DecodeImageInto(std::span<const uint8_t> bytes, const ImageLimits& limits, const PixelRows& out);
// A part of them, of a picture that must be of the window's size: a PNG (not interlaced) passes through
// one row of the whole at a time.
Status DecodeImageInto(std::span<const uint8_t> bytes, const ImageLimits& limits, const PixelWindow& out);

// Lossless; keeps alpha.
Result<std::vector<uint8_t>> EncodePng(const Image& image);
// Baseline JPEG at `quality` 1..100 (clamped); alpha is dropped.
Result<std::vector<uint8_t>> EncodeJpeg(const Image& image, int quality = 75);

}  // namespace engine
