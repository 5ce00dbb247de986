#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/value_type.h"

namespace tapline {

// One animation of a GIF character: the GIF's address, its playback speed and its renderer's placement.
// `bytes` holds the fetched file at run time only; it is never read from or written to a description.
// Not engine::GifAnimation, which is a decoded GIF.
struct GifAnimation {
  std::string name;
  std::string url;
  std::vector<uint8_t> bytes;
  float speed = 1;
  float scale = 1;
  float xOffset = 0;
  float yOffset = 0;

  static void Describe(engine::RecordBuilder<GifAnimation>& record) {
    record.Field("name", &GifAnimation::name)
        .Field("url", &GifAnimation::url)
        .Field("speed", &GifAnimation::speed)
        .Field("scale", &GifAnimation::scale)
        .Field("xOffset", &GifAnimation::xOffset)
        .Field("yOffset", &GifAnimation::yOffset);
  }
};

}  // namespace tapline
