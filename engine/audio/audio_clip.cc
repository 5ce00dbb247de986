/*
 * Creates audio clips from samples, bytes or files and reads samples back from them. The loading
 * routes meet in the ReadAudioClipContent overload that takes a reader, which decodes a short
 * sound completely and keeps a long one encoded. A clip therefore holds either buffer_ or
 * encoded_, and GetData branches on which it is. The asynchronous variants wrap the same readers
 * in an AudioClipDecode, and failures travel as Result errors until the resource loader turns them
 * into an exception.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_clip_decode.h"
#include "engine/audio/audio_stream_decoder.h"
#include "engine/resources/resources.h"

namespace engine {

// kept describes where the encoded data can be found again: its own bytes, or a path with a
// fingerprint. It is used only for a long sound; a short one drops it and returns samples alone.
Result<AudioClipContent> ReadAudioClipContent(std::unique_ptr<ByteReader> input, EncodedAudio kept,
                                              const AudioDecodeLimits& limits,
                                              const AudioDecodeControl& control) {
  // Taken first, because input is moved away on the next line.
  const size_t inputBytes = input->Size();
  auto opened = OpenAudioStream(std::move(input), limits, control);
  if (!opened) return Error{opened.ErrorMessage()};
  AudioStreamDecoder& file = *opened.Value();
  AudioClipContent content;
  // Comparing frames with seconds times frequency avoids dividing by the frequency. A sound
  // exactly at the threshold is still decoded in full.
  if (static_cast<double>(file.Frames()) <= AudioClip::kStreamSeconds * file.Frequency()) {
    auto decoded = DecodeRest(file, inputBytes, limits, control);
    if (!decoded) return Error{decoded.ErrorMessage()};
    content.buffer = std::move(decoded).Value();
    return content;
  }
  kept.limits = limits;
  kept.frequency = file.Frequency();
  kept.channels = file.Channels();
  kept.frames = file.Frames();
  opened = Error{"closed"};  // the decoder may read kept's bytes; it goes before they move
  content.encoded = std::make_shared<const EncodedAudio>(std::move(kept));
  // No samples are decoded on this route, so completion is reported here. Progress is optional and
  // may be null.
  if (control.progress) control.progress->store(1, std::memory_order_relaxed);
  return content;
}

Result<AudioClipContent> ReadAudioClipContent(std::vector<uint8_t> bytes, const AudioDecodeLimits& limits,
                                              const AudioDecodeControl& control) {
  EncodedAudio kept;
  kept.bytes = std::move(bytes);
  auto input = std::make_unique<MemoryReader>(kept.bytes);  // a moved vector keeps its storage
  return ReadAudioClipContent(std::move(input), std::move(kept), limits, control);
}

Result<AudioClipContent> ReadAudioClipFile(const std::filesystem::path& path, const AudioDecodeLimits& limits,
                                           const AudioDecodeControl& control) {
  auto input = FileReader::Open(path);
  if (!input) return Error{input.ErrorMessage()};
  EncodedAudio kept;
  kept.path = path;
  // A file beyond the limit is refused by its size alone, unread.
  if (input.Value()->Size() <= limits.maxInputBytes) {
    // The fingerprint is taken from the same open reader that is then decoded, and is stored
    // beside the path in kept.
    auto fingerprint = input.Value()->TakeFingerprint();
    if (!fingerprint) return Error{fingerprint.ErrorMessage()};
    kept.fingerprint = fingerprint.Value();
  }
  return ReadAudioClipContent(std::move(input).Value(), std::move(kept), limits, control);
}

AudioClip::AudioClip(std::string name, AudioBuffer buffer)
    : frequency_(buffer.frequency), channels_(buffer.channels), frames_(buffer.Frames()) {
  SetName(std::move(name));
  // The initialisers above read the format and frame count before the buffer is moved from here.
  // The shared pointer lets others hold the samples beyond the clip's lifetime.
  buffer_ = std::make_shared<const AudioBuffer>(std::move(buffer));
}

AudioClip::AudioClip(std::string name, AudioClipContent content)
    : AudioClip(name, std::move(content.buffer)) {
  // Decoded content is already complete through the delegated constructor. For encoded content
  // that constructor saw an empty buffer, so the buffer is dropped and the format comes from
  // encoded_.
  if (!content.encoded) return;
  buffer_.reset();
  encoded_ = std::move(content.encoded);
  frequency_ = encoded_->frequency;
  channels_ = encoded_->channels;
  frames_ = encoded_->frames;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
  AudioBuffer buffer{frequency, channels, std::move(samples)};
  return std::make_unique<AudioClip>(std::move(name), std::move(buffer));
}

Result<std::unique_ptr<AudioClip>> AudioClip::FromBytes(std::string name, std::span<const uint8_t> bytes,
                                                        const AudioDecodeLimits& limits) {
  // The bytes are copied because the span belongs to the caller, while a long clip keeps its
  // encoded data after this returns.
  auto content = ReadAudioClipContent(std::vector<uint8_t>(bytes.begin(), bytes.end()), limits);
  if (!content) return Error{content.ErrorMessage()};
  return std::make_unique<AudioClip>(std::move(name), std::move(content).Value());
}

Result<std::unique_ptr<AudioClip>> AudioClip::FromBytesOfFile(std::string name,
                                                              std::span<const uint8_t> bytes,
                                                              const std::filesystem::path& path,
                                                              const AudioDecodeLimits& limits) {
  EncodedAudio kept;
  kept.path = path;
  kept.fingerprint = FileFingerprint::Of(bytes);
  // The reader uses the caller's bytes without copying them, and only during this call. A long
  // clip retains just the path and fingerprint, so the file has to remain available for later
  // reads.
  auto content = ReadAudioClipContent(std::make_unique<MemoryReader>(bytes), std::move(kept), limits);
  if (!content) return Error{content.ErrorMessage()};
  return std::make_unique<AudioClip>(std::move(name), std::move(content).Value());
}

Result<std::unique_ptr<AudioClip>> AudioClip::FromFile(const std::filesystem::path& path,
                                                       const AudioDecodeLimits& limits) {
  auto content = ReadAudioClipFile(path, limits);
  if (!content) return Error{path.filename().string() + ": " + content.ErrorMessage()};
  return std::make_unique<AudioClip>(path.stem().string(), std::move(content).Value());
}

std::shared_ptr<AudioClipDecode> AudioClip::DecodeAsync(std::string name, std::vector<uint8_t> bytes,
                                                        const AudioDecodeLimits& limits) {
  // The job moves its bytes out when it runs, which is why the lambda is mutable and good for one
  // run only. The limits are captured by value because the caller's may be gone by then.
  return std::make_shared<AudioClipDecode>(
      std::move(name), [bytes = std::move(bytes), limits](const AudioDecodeControl& control) mutable {
        return ReadAudioClipContent(std::move(bytes), limits, control);
      });
}

std::shared_ptr<AudioClipDecode> AudioClip::LoadFileAsync(std::filesystem::path path,
                                                          const AudioDecodeLimits& limits) {
  // The name must be derived before path is moved into the lambda.
  std::string name = path.stem().string();
  return std::make_shared<AudioClipDecode>(
      std::move(name), [path = std::move(path), limits](const AudioDecodeControl& control) {
        return ReadAudioClipFile(path, limits, control);
      });
}

void AudioClip::RegisterResourceLoader() {
  Resources::RegisterLoader<AudioClip>(
      [](const ResourceFile& file) {
        // A file of the assets folder is read again as it plays; its bytes here go with the load.
        auto clip = FromBytesOfFile(file.name, file.bytes, file.fullPath);
        // Resources reports a throwing loader once, with the path, where a bare null would say no more.
        if (!clip) throw std::runtime_error(clip.ErrorMessage());
        return std::move(clip).Value();
      },
      {".ogg", ".wav", ".mp3"});
}

float AudioClip::Length() const {
  // The division is done in double, since a float can't hold every frame count above 16,777,216
  // exactly.
  return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f;
}

bool AudioClip::GetData(std::span<float> destination, int offsetFrames) const {
  if (offsetFrames < 0 || channels_ < 1) return false;
  if (encoded_) {
    // Rounds down to whole frames: 5 floats of stereo ask for 2 frames, and the fifth float is
    // left untouched.
    const int64_t frames = static_cast<int64_t>(destination.size()) / channels_;
    if (offsetFrames + frames > frames_) return false;
    // Each call opens its own decoder, so reading here doesn't move the position of another
    // reader, at the cost of opening and seeking every time.
    auto file = OpenEncodedAudio(*encoded_);
    if (!file || !file.Value()->Seek(offsetFrames)) return false;
    // A read may deliver fewer frames than asked for, so it repeats from where it got to. An error
    // or an early end returns false with the destination possibly partly filled.
    for (int64_t got = 0; got < frames;) {
      Result<int64_t> read = file.Value()->Read(destination.data() + got * channels_, frames - got);
      if (!read || read.Value() == 0) return false;
      got += read.Value();
    }
    return true;
  }
  if (!buffer_) return false;
  // Samples are interleaved, so frame 3 of a stereo clip begins at index 6. A request reaching
  // past the end fails below before anything is written.
  const size_t first = static_cast<size_t>(offsetFrames) * channels_;
  if (first + destination.size() > buffer_->samples.size()) return false;
  std::copy_n(buffer_->samples.begin() + static_cast<std::ptrdiff_t>(first), destination.size(),
              destination.begin());
  return true;
}

std::string AudioClip::ToString() const {
  return Name() + " (AudioClip)";
}

}  // namespace engine
