#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/result.h"
#include "engine/video/video_archive.h"

namespace engine {

// What a clip is made of: PNG files in playing order, their rate, and an optional Ogg Vorbis file.
struct VideoClipContents {
  double frameRate = 30;
  std::vector<std::vector<uint8_t>> frames;
  std::vector<uint8_t> audio;  // empty: no track
};

// Writes the clip archive (see VideoArchive) in memory. Every frame is decoded to check it: all must be
// PNG pictures of one size, and the whole must be within `limits`, so that what is written opens with
// them. Frames and audio are stored as they are (they are compressed already); clip.json is deflated.
Result<std::vector<uint8_t>> WriteVideoClip(const VideoClipContents& contents,
                                            const VideoClipLimits& limits = {});

}  // namespace engine
