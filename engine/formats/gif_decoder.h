#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// Caps for outside GIFs; the output cap bounds frames × canvas × 4 bytes.
struct GifLimits {
  size_t maxBytes = 32 * 1024 * 1024;
  int maxDimension = 4096;
  size_t maxFrames = 1000;
  size_t maxOutputBytes = 256 * 1024 * 1024;
};

// One frame as shown: the whole canvas after this frame's image was drawn over what earlier frames left.
struct GifFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width × height × 4, rows top to bottom, not premultiplied
  float delaySeconds = 0.1f;
};

struct GifAnimation {
  int width = 0;
  int height = 0;
  // The loop block's count: 0 repeats forever, n plays n more times after the first; -1 when the file
  // has no loop block (play once).
  int loopCount = -1;
  std::vector<GifFrame> frames;
};

// Decodes a GIF from memory (giflib). Frames are composited as players show them: the canvas starts
// transparent; each image is drawn with its colour map, skipping its transparent index (and indices past
// the map); afterwards its disposal applies (none/keep, clear its rectangle to transparent, or restore
// the canvas as it was before it). Delays are in centiseconds in the file; a delay of 0 plays as 0.1 s.
// Images reaching past the canvas are clipped.
class GifDecoder {
 public:
  static Result<GifAnimation> Decode(std::span<const uint8_t> bytes, const GifLimits& limits = {});
};

}  // namespace engine
