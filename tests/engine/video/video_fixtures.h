#pragma once

// Video clips made on the spot: solid-colour frames whose colour says which frame they are, and an
// optional Ogg track.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/render/color32.h"
#include "engine/video/video_clip_writer.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace engine::testing {

inline Color32 FrameColor(int frame) {
  return {static_cast<uint8_t>(20 + 23 * frame), static_cast<uint8_t>(230 - 19 * frame),
          static_cast<uint8_t>(7 * frame), 255};
}

inline std::vector<uint8_t> SolidPng(Color32 color, int width, int height) {
  Image image(width, height);
  for (int i = 0; i < width * height; ++i) {
    uint8_t* p = image.pixels.data() + 4 * i;
    p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = color.a;
  }
  return EncodePng(image).Value();
}

struct ClipShape {
  int frames = 5;
  double frameRate = 10;
  int width = 8;
  int height = 6;
  double audioSeconds = 0;  // 0: no track
};

inline constexpr int kTrackRate = 48000;

inline VideoClipContents ClipContents(const ClipShape& shape) {
  VideoClipContents contents;
  contents.frameRate = shape.frameRate;
  for (int i = 0; i < shape.frames; ++i)
    contents.frames.push_back(SolidPng(FrameColor(i), shape.width, shape.height));
  if (shape.audioSeconds > 0)
    contents.audio =
        EncodeOgg(kTrackRate, 1, Tone(kTrackRate, 1, static_cast<int64_t>(shape.audioSeconds * kTrackRate)));
  return contents;
}

inline std::vector<uint8_t> ClipBytes(const ClipShape& shape = {}) {
  return WriteVideoClip(ClipContents(shape)).Value();
}

inline std::filesystem::path WriteClipFile(const std::filesystem::path& path, const ClipShape& shape = {}) {
  (void)Files::WriteAllBytes(path, ClipBytes(shape), path.parent_path());
  return path;
}

// A pipe with a writer that never writes: reading it waits for good, as for a source that never answers.
class StalledPipe {
 public:
  explicit StalledPipe(std::filesystem::path path) : path_(std::move(path)) {
    ::mkfifo(path_.c_str(), 0600);
    writer_ = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);  // read-write: opening cannot block
  }
  ~StalledPipe() {
    if (writer_ >= 0) ::close(writer_);
  }
  StalledPipe(const StalledPipe&) = delete;
  StalledPipe& operator=(const StalledPipe&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  int Writer() const { return writer_; }

 private:
  std::filesystem::path path_;
  int writer_ = -1;
};

// Steps frames that take no time until `done` holds, giving workers real time in between; the frame
// clock (and so every time-out) stands still meanwhile.
inline bool StepUntil(World& world, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    world.Step(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace engine::testing
