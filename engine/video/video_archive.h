#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_buffer.h"
#include "engine/audio/audio_decoder.h"
#include "engine/bundle/bundle_archive.h"
#include "engine/core/result.h"
#include "engine/core/value_type.h"
#include "engine/image/image.h"

namespace engine {

// What "clip.json" says of a clip. Zeros are what a missing key leaves, and are refused.
struct VideoClipInfo {
  double frameRate = 0;
  int width = 0;
  int height = 0;
  int frameCount = 0;

  double Length() const { return frameRate > 0 ? frameCount / frameRate : 0; }
  static void Describe(RecordBuilder<VideoClipInfo>& r);
};

// Caps against hostile clips; the audio track has its decoder's own.
struct VideoClipLimits {
  size_t maxFileBytes = size_t{256} << 20;
  int maxFrames = 36000;  // ten minutes at 60 frames a second
  int maxWidth = 4096;
  int maxHeight = 4096;
  size_t maxFrameBytes = size_t{32} << 20;  // one PNG entry
  double maxFrameRate = 240;
  // Decoded frames kept for reuse; the newest one is kept whatever its size.
  size_t cacheBytes = size_t{64} << 20;
  AudioDecodeLimits audio;
};

// The entries of a clip: "clip.json", the frames "frames/000000.png", "frames/000001.png"… and an
// optional Ogg Vorbis track "audio.ogg".
struct VideoClipEntries {
  static constexpr const char* kInfo = "clip.json";
  static constexpr const char* kAudio = "audio.ogg";
  static std::string Frame(int index);
};

// A clip archive, opened and checked, that decodes its frames on demand. Opening reads only the
// directory and "clip.json" and checks that every frame entry exists; frames are decoded when first
// asked for and kept in a small cache, and the audio track is decoded when asked for.
//
// Thread-safe: a worker may decode the first frame and the audio while the main thread holds the clip.
class VideoArchive {
 public:
  static Result<std::shared_ptr<VideoArchive>> Open(std::vector<uint8_t> bytes,
                                                    const VideoClipLimits& limits = {});

  const VideoClipInfo& Info() const { return info_; }
  bool HasAudio() const { return hasAudio_; }
  const VideoClipLimits& Limits() const { return limits_; }

  // Frame `index` (0 ≤ index < frameCount), decoded now unless it is cached. A damaged frame, or one of
  // another size than the clip's, is an error.
  Result<std::shared_ptr<const Image>> Frame(int index);

  // Decodes the audio track ahead, on a worker, for TakeAudioTrack; nothing when there is none or it was
  // already taken. `cancel` calls the decode off.
  void DecodeAudioTrack(const std::atomic<bool>* cancel = nullptr);
  // The decoded track: the one DecodeAudioTrack kept, else decoded now. An error when there is none.
  Result<AudioBuffer> TakeAudioTrack();

 private:
  VideoArchive(std::unique_ptr<BundleArchive> archive, VideoClipInfo info, bool hasAudio,
               const VideoClipLimits& limits);
  // The archive allows one reader at a time: reads take the lock, decoding does not.
  Result<std::vector<uint8_t>> ReadEntry(const std::string& name, size_t maxBytes);
  Result<std::shared_ptr<const Image>> DecodeFrame(int index);
  Result<AudioBuffer> DecodeTrack(const std::atomic<bool>* cancel);

  std::mutex mutex_;  // over the archive, the cache and the audio slot
  std::unique_ptr<BundleArchive> archive_;
  const VideoClipInfo info_;
  const bool hasAudio_;
  const VideoClipLimits limits_;

  struct Cached {
    int index;
    std::shared_ptr<const Image> image;
  };
  std::vector<Cached> cache_;  // most recently used first
  std::optional<Result<AudioBuffer>> audio_;
  bool audioTaken_ = false;
};

}  // namespace engine
