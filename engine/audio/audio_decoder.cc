/*
 * Recognises an audio file by its first bytes, opens the stream decoder for that format and can
 * drain a stream into one buffer. OpenAudioStream hands the reader over to the opener it picks;
 * DecodeAudio opens a stream and lets DecodeRest pull chunks until one comes back with zero
 * frames. Each chunk passes through AudioStreamDecoder::Read, which wraps the format's own Decode,
 * so reader failures and non-finite samples are dealt with in one place. OpenEncodedAudio starts
 * from a clip kept encoded, in memory or on disk.
 */
#include "engine/audio/audio_decoder.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_stream_decoder.h"
#include "engine/audio/pcm_collector.h"

namespace engine {

// Input too short for a test just fails it, so an empty span gives Unknown. For a bare MPEG frame
// starting FF FB, FB & E0 is E0 (sync), FB & 18 is 18 and FB & 06 is 02, neither reserved, so it
// reads as Mp3.
AudioFileFormat DetectAudioFormat(std::span<const uint8_t> bytes) {
  auto starts = [&](size_t offset, const char* tag) {
    const size_t n = std::strlen(tag);
    return bytes.size() >= offset + n && std::memcmp(bytes.data() + offset, tag, n) == 0;
  };
  // RIFF alone is not enough, as other kinds of file use the same container; the four bytes
  // between the tags hold a size and are not compared.
  if (starts(0, "RIFF") && starts(8, "WAVE")) return AudioFileFormat::Wav;
  if (starts(0, "OggS")) return AudioFileFormat::Ogg;
  if (starts(0, "ID3")) return AudioFileFormat::Mp3;
  // An MPEG audio frame: 11 sync bits, then a version and a layer that are not the reserved values.
  if (bytes.size() >= 4 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0 && (bytes[1] & 0x18) != 0x08 &&
      (bytes[1] & 0x06) != 0)
    return AudioFileFormat::Mp3;
  return AudioFileFormat::Unknown;
}

std::string_view AudioFormatName(AudioFileFormat format) {
  switch (format) {
    case AudioFileFormat::Wav:
      return "WAV";
    case AudioFileFormat::Ogg:
      return "Ogg Vorbis";
    case AudioFileFormat::Mp3:
      return "MP3";
    case AudioFileFormat::Unknown:
      break;
  }
  return "audio";
}

Error AudioStreamDecoder::Fail(const std::string& what) const {
  return Error{std::string(AudioFormatName(format_)) + ": " + what};
}

Result<int64_t> AudioStreamDecoder::Read(float* out, int64_t maxFrames) {
  // The result is not returned at once: a failure of the reader takes precedence over whatever
  // Decode made of the input, even an apparently normal end.
  Result<int64_t> frames = Decode(out, maxFrames);
  // A file cut or unreadable since it was opened: the decoder saw only its end or garbage.
  if (!input_->Failure().empty()) return Fail(input_->Failure());
  if (frames.Ok()) {
    // A NaN would poison every voice mixed with it.
    const int64_t count = frames.Value() * channels_;
    // Counts floats, not frames: 4096 stereo frames are 8192 values to check.
    for (int64_t i = 0; i < count; ++i)
      if (!std::isfinite(out[i])) out[i] = 0;
  }
  return frames;
}

namespace {

// The format by the file's first bytes; the reader is back at the start after.
AudioFileFormat DetectFormatOf(ByteReader& input) {
  uint8_t head[12];
  const size_t got = input.Read(head, sizeof head);
  // The openers parse from the first byte, so the bytes read for detection must be given back.
  input.Seek(0);
  return DetectAudioFormat(std::span<const uint8_t>(head, got));
}

}  // namespace

Result<std::unique_ptr<AudioStreamDecoder>> OpenAudioStream(std::unique_ptr<ByteReader> input,
                                                            const AudioDecodeLimits& limits,
                                                            const AudioDecodeControl& control) {
  // Without this check an empty file would be reported as one of unknown format.
  if (input->Size() == 0) return Error{"audio: the file is empty"};
  switch (DetectFormatOf(*input)) {
    case AudioFileFormat::Wav:
      return OpenWavStream(std::move(input), limits);
    case AudioFileFormat::Ogg:
      return OpenOggStream(std::move(input), limits);
    case AudioFileFormat::Mp3:
      return OpenMp3Stream(std::move(input), limits, control);
    case AudioFileFormat::Unknown:
      break;
  }
  return Error{"audio: not a WAV, Ogg Vorbis or MP3 file"};
}

Result<std::unique_ptr<AudioStreamDecoder>> OpenAudioStream(std::span<const uint8_t> bytes,
                                                            const AudioDecodeLimits& limits,
                                                            const AudioDecodeControl& control) {
  return OpenAudioStream(std::make_unique<MemoryReader>(bytes), limits, control);
}

Result<std::unique_ptr<AudioStreamDecoder>> OpenEncodedAudio(const EncodedAudio& audio) {
  std::unique_ptr<ByteReader> input;
  if (audio.path.empty()) {
    input = std::make_unique<MemoryReader>(audio.bytes);
  } else {
    // The fingerprint goes along with the path so that a file changed since the clip was made is
    // refused rather than played.
    Result<std::unique_ptr<FileReader>> file = FileReader::Reopen(audio.path, audio.fingerprint);
    if (!file) return Error{"audio: " + file.ErrorMessage()};
    input = std::move(file).Value();
  }
  // MP3 is singled out because its opener also takes the EncodedAudio itself, which
  // OpenAudioStream has no parameter for. The other formats are detected a second time there,
  // which works because detection rewinds the reader.
  if (DetectFormatOf(*input) == AudioFileFormat::Mp3)
    return OpenMp3Stream(std::move(input), audio.limits, {}, &audio);
  return OpenAudioStream(std::move(input), audio.limits);
}

Result<AudioBuffer> DecodeAudio(std::span<const uint8_t> bytes, const AudioDecodeLimits& limits,
                                const AudioDecodeControl& control) {
  auto opened = OpenAudioStream(bytes, limits, control);
  if (!opened) return Error{opened.ErrorMessage()};
  return DecodeRest(*opened.Value(), bytes.size(), limits, control);
}

Result<AudioBuffer> DecodeRest(AudioStreamDecoder& stream, size_t inputBytes, const AudioDecodeLimits& limits,
                               const AudioDecodeControl& control) {
  constexpr int64_t kChunkFrames = 4096;
  PcmCollector out(stream.Format(), inputBytes, limits, control);
  // Format and expected length go to the collector before the first chunk is decoded, so a stream
  // it refuses on those grounds costs no decoding.
  if (Status set = out.SetFormat(stream.Frequency(), stream.Channels()); !set)
    return Error{set.ErrorMessage()};
  if (Status expect = out.ExpectFrames(stream.Frames()); !expect) return Error{expect.ErrorMessage()};
  // One buffer serves every chunk; for stereo it holds 4096 * 2 = 8192 floats.
  std::vector<float> chunk(static_cast<size_t>(kChunkFrames * stream.Channels()));
  for (;;) {
    Result<int64_t> frames = stream.Read(chunk.data(), kChunkFrames);
    if (!frames) return Error{frames.ErrorMessage()};
    // Zero frames means the end of the stream, while a fault arrives as an error above; an error
    // at any step drops the samples gathered so far.
    if (frames.Value() == 0) break;
    if (Status append = out.Append(chunk.data(), static_cast<size_t>(frames.Value() * stream.Channels()));
        !append)
      return Error{append.ErrorMessage()};
    // This loop never looks at `control` itself: the collector holds it, and is told after each
    // chunk how far into the input the stream has come.
    if (Status consumed = out.Consumed(stream.InputPosition()); !consumed)
      return Error{consumed.ErrorMessage()};
  }
  return out.Finish();
}

}  // namespace engine
