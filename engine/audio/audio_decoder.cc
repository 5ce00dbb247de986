#include "engine/audio/audio_decoder.h"

#include <cstring>
#include <string>

namespace engine {

AudioFileFormat DetectAudioFormat(std::span<const uint8_t> bytes) {
  auto starts = [&](size_t offset, const char* tag) {
    const size_t n = std::strlen(tag);
    return bytes.size() >= offset + n && std::memcmp(bytes.data() + offset, tag, n) == 0;
  };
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

Result<AudioBuffer> DecodeAudio(std::span<const uint8_t> bytes, const AudioDecodeLimits& limits,
                                const AudioDecodeControl& control) {
  if (bytes.empty()) return Error{"audio: the file is empty"};
  switch (DetectAudioFormat(bytes)) {
    case AudioFileFormat::Wav:
      return DecodeWav(bytes, limits, control);
    case AudioFileFormat::Ogg:
      return DecodeOgg(bytes, limits, control);
    case AudioFileFormat::Mp3:
      return DecodeMp3(bytes, limits, control);
    case AudioFileFormat::Unknown:
      break;
  }
  return Error{"audio: not a WAV, Ogg Vorbis or MP3 file"};
}

}  // namespace engine
