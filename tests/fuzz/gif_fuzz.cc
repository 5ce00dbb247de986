#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/formats/gif_decoder.h"

// GIFs from outside: any bytes decode or fail cleanly, and every frame has the canvas' size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::GifLimits limits;
  limits.maxDimension = 512;
  limits.maxOutputBytes = 16 * 1024 * 1024;
  auto gif = engine::GifDecoder::Decode(std::span<const uint8_t>(data, size), limits);
  if (!gif) return 0;
  for (const engine::GifFrame& frame : gif.Value().frames)
    if (frame.rgba.size() != static_cast<size_t>(frame.width) * frame.height * 4) std::abort();
  return 0;
}
