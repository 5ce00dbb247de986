#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_buffer.h"
#include "engine/audio/audio_decoder.h"
#include "engine/audio/encoded_audio.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/io/byte_reader.h"

namespace engine {

class AudioClipDecode;

enum class AudioClipLoadState { Unloaded, Loading, Loaded, Failed };

// What a file becomes: the decoded samples of a short one, or a long one kept encoded (see AudioClip).
struct AudioClipContent {
  AudioBuffer buffer;
  std::shared_ptr<const EncodedAudio> encoded;
};
// Opens the file (which checks it whole, see OpenAudioStream) and decodes it when it is short. A long one
// is kept as `kept` says for its streams to read: by the bytes it holds, or by its path and fingerprint.
Result<AudioClipContent> ReadAudioClipContent(std::unique_ptr<ByteReader> input, EncodedAudio kept,
                                              const AudioDecodeLimits& limits,
                                              const AudioDecodeControl& control = {});
// Bytes with no file behind them: a long clip holds them.
Result<AudioClipContent> ReadAudioClipContent(std::vector<uint8_t> bytes, const AudioDecodeLimits& limits,
                                              const AudioDecodeControl& control = {});
// A file on disk, read through rather than held: a long clip keeps its path.
Result<AudioClipContent> ReadAudioClipFile(const std::filesystem::path& path, const AudioDecodeLimits& limits,
                                           const AudioDecodeControl& control = {});

// A sound asset: its rate, channel count and length, and either its decoded samples or, for a clip
// longer than kStreamSeconds (songs, previews, menu music), its file, which each playback decodes a
// little ahead of the mixer (AudioStream). A file read from disk (FromFile, LoadFileAsync, the assets
// folder) is read again as it plays, not held; a playback of one that changed or went since fails. A clip
// exists only once its file has been read and checked; a decode that fails yields an error, never an empty
// clip. Sources play the clip's shared buffer or encoded file, so unloading or destroying a clip never pulls
// samples from under the mixer.
class AudioClip : public Object {
 public:
  static constexpr double kStreamSeconds = 20;

  AudioClip(std::string name, AudioBuffer buffer);
  AudioClip(std::string name, AudioClipContent content);

  // A clip of samples made in code, interleaved by channel.
  static std::unique_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                           std::vector<float> samples);
  // Reads a WAV, Ogg Vorbis or MP3 file held in memory, on the calling thread.
  static Result<std::unique_ptr<AudioClip>> FromBytes(std::string name, std::span<const uint8_t> bytes,
                                                      const AudioDecodeLimits& limits = {});
  // The same for bytes just read from the file at `path`: a long clip keeps the path, not the bytes.
  static Result<std::unique_ptr<AudioClip>> FromBytesOfFile(std::string name, std::span<const uint8_t> bytes,
                                                            const std::filesystem::path& path,
                                                            const AudioDecodeLimits& limits = {});
  // Reads a file on the calling thread; the clip is named after the file's stem.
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
    return buffer_ || encoded_ ? AudioClipLoadState::Loaded : AudioClipLoadState::Unloaded;
  }
  bool IsStreamed() const { return encoded_ != nullptr; }

  // Copies interleaved samples starting at frame `offsetFrames` (decoding them from a streamed clip's
  // file); false when unloaded or when the range runs past the end.
  bool GetData(std::span<float> destination, int offsetFrames) const;
  // What sources play: the samples of a decoded clip, the file of a streamed one; null otherwise.
  std::shared_ptr<const AudioBuffer> Buffer() const { return buffer_; }
  std::shared_ptr<const EncodedAudio> Encoded() const { return encoded_; }
  // The bytes of a streamed clip's file held in memory (none for one read from disk as it plays).
  size_t HeldFileBytes() const { return encoded_ ? encoded_->bytes.size() : 0; }
  // Frees this clip's hold on its audio. Voices already playing keep theirs until they stop.
  void UnloadAudioData() {
    buffer_.reset();
    encoded_.reset();
  }

  std::string ToString() const override;

 private:
  std::shared_ptr<const AudioBuffer> buffer_;
  std::shared_ptr<const EncodedAudio> encoded_;
  int frequency_;
  int channels_;
  int64_t frames_;
};

}  // namespace engine
