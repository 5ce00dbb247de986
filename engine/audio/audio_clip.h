#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_buffer.h"
#include "engine/audio/audio_decoder.h"
#include "engine/core/object.h"
#include "engine/core/result.h"

namespace engine {

class AudioClipDecode;

enum class AudioClipLoadState { Unloaded, Loading, Loaded, Failed };

// A sound asset: decoded samples with their rate and channel count. A clip exists only once its audio
// is decoded; a decode that fails yields an error, never an empty clip. Sources play the clip's shared
// buffer, so unloading or destroying a clip never pulls samples from under the mixer.
class AudioClip : public Object {
 public:
  AudioClip(std::string name, AudioBuffer buffer);

  // A clip of samples made in code, interleaved by channel.
  static std::unique_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                           std::vector<float> samples);
  // Decodes a WAV, Ogg Vorbis or MP3 file held in memory, on the calling thread.
  static Result<std::unique_ptr<AudioClip>> FromBytes(std::string name, std::span<const uint8_t> bytes,
                                                      const AudioDecodeLimits& limits = {});
  // Reads and decodes a file on the calling thread; the clip is named after the file's stem.
  static Result<std::unique_ptr<AudioClip>> FromFile(const std::filesystem::path& path,
                                                     const AudioDecodeLimits& limits = {});
  // The same on a worker thread, for songs: poll the operation, then take the clip on the main thread.
  static std::shared_ptr<AudioClipDecode> DecodeAsync(std::string name, std::vector<uint8_t> bytes,
                                                      const AudioDecodeLimits& limits = {});
  static std::shared_ptr<AudioClipDecode> LoadFileAsync(std::filesystem::path path,
                                                        const AudioDecodeLimits& limits = {});
  // Makes clips loadable as Resources::Load<AudioClip>("Audio/<name>") from .ogg, .wav and .mp3 files
  // (in that order of preference). Call once at start-up; later calls change nothing.
  static void RegisterResourceLoader();

  // The format stays known after UnloadAudioData.
  float Length() const;
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  // Frames: samples per channel.
  int Samples() const { return static_cast<int>(frames_); }
  AudioClipLoadState LoadState() const {
    return buffer_ ? AudioClipLoadState::Loaded : AudioClipLoadState::Unloaded;
  }

  // Copies interleaved samples starting at frame `offsetFrames`; false when unloaded or when the range
  // runs past the end.
  bool GetData(std::span<float> destination, int offsetFrames) const;
  // What sources play; null once unloaded.
  std::shared_ptr<const AudioBuffer> Buffer() const { return buffer_; }
  // Frees this clip's hold on the samples. Voices already playing keep theirs until they stop.
  void UnloadAudioData() { buffer_.reset(); }

  std::string ToString() const override;

 private:
  std::shared_ptr<const AudioBuffer> buffer_;
  int frequency_;
  int channels_;
  int64_t frames_;
};

}  // namespace engine
