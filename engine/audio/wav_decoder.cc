/*
 * Opens a RIFF/WAVE file as a stream and converts its samples to floats as they are read.
 * OpenWavStream walks the chunks, keeps the format from fmt and, at the first data chunk, moves
 * the reader into a WavStream that knows where the frames start and how many there are. ReadFormat
 * admits only the sample sizes that SampleAt can convert, so Decode needs no check of its own.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_stream_decoder.h"
#include "engine/audio/pcm_collector.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// Marks a longer fmt chunk whose real encoding stands in the sub-format.
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Assembles little-endian bytes on any host: 44 AC 00 00 gives 44100. The top byte is widened
// first, because shifting it as an int could reach the sign bit.
uint32_t U32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24);
}

struct WavFormat {
  bool isFloat = false;
  int channels = 0;
  int frequency = 0;
  int bits = 0;
  int blockAlign = 0;
};

// `size` is the declared chunk size, and `p` must hold 16 bytes, or 40 for an extensible chunk.
Result<WavFormat> ReadFormat(const PcmCollector& out, const uint8_t* p, uint32_t size) {
  if (size < 16) return out.Fail("fmt chunk too short");
  uint16_t tag = U16(p);
  WavFormat format;
  format.channels = U16(p + 2);
  // Capped at 2^30 so that the conversion to int stays positive.
  format.frequency = static_cast<int>(std::min<uint32_t>(U32(p + 4), 1u << 30));
  format.blockAlign = U16(p + 12);
  format.bits = U16(p + 14);
  if (tag == kFormatExtensible) {
    if (size < 40) return out.Fail("extensible fmt chunk too short");
    tag = U16(p + 24);  // the first two bytes of the sub-format GUID are the plain tag
  }
  if (tag == kFormatPcm) {
    if (format.bits != 8 && format.bits != 16 && format.bits != 24 && format.bits != 32)
      return out.Fail("unsupported PCM sample size of " + std::to_string(format.bits) + " bits");
  } else if (tag == kFormatFloat) {
    if (format.bits != 32 && format.bits != 64)
      return out.Fail("unsupported float sample size of " + std::to_string(format.bits) + " bits");
    format.isFloat = true;
  } else {
    return out.Fail("unsupported encoding " + std::to_string(tag) + " (only PCM and float are read)");
  }
  // A channel count of 0 is refused by the collector, with a clearer message.
  if (format.channels > 0 && format.blockAlign != format.channels * (format.bits / 8))
    return out.Fail("block size " + std::to_string(format.blockAlign) + " does not match " +
                    std::to_string(format.channels) + " channels of " + std::to_string(format.bits) +
                    " bits");
  // Two channels of 16 bits have passed with a block size of 4. Once SetFormat has refused 0
  // channels too, blockAlign cannot be 0, which the division into frames relies on.
  return format;
}

float SampleAt(const WavFormat& format, const uint8_t* p) {
  switch (format.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives 127/128.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
      // The three bytes go to the top of the word, and the shift back copies the sign: FF FF FF
      // becomes -1, not 16777215.
      const int32_t value = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (uint32_t{p[2]} << 24)) >> 8;
      return static_cast<float>(value) / 8388608.0f;
    }
    case 32:
      if (format.isFloat) {
        float value;
        std::memcpy(&value, p, 4);
        return value;
      }
      // Divided as double, since a float cannot hold every 32-bit integer.
      return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    // Only 64-bit floats get here.
    default: {
      double value;
      std::memcpy(&value, p, 8);
      return static_cast<float>(value);
    }
  }
}

// PCM or float frames from the data chunk, read a piece at a time and converted as they are read.
class WavStream : public AudioStreamDecoder {
 public:
  WavStream(std::unique_ptr<ByteReader> input, const WavFormat& format, size_t data, int64_t frames)
      : AudioStreamDecoder(std::move(input)), wav_(format), data_(data) {
    format_ = AudioFileFormat::Wav;
    frequency_ = format.frequency;
    channels_ = format.channels;
    frames_ = frames;
  }
  Status Seek(int64_t frame) override {
    // Only notes the frame; Decode positions the reader itself for each piece, so this cannot
    // fail.
    next_ = std::clamp<int64_t>(frame, 0, frames_);
    return OkStatus();
  }
  // Counted in bytes from the start of the frames, not of the file.
  size_t InputPosition() const override { return static_cast<size_t>(next_ * wav_.blockAlign); }

 protected:
  Result<int64_t> Decode(float* out, int64_t maxFrames) override {
    constexpr int64_t kPieceFrames = 1024;
    // At the end of the data this is 0, and so is the result. A count of 2500 is read as 1024,
    // 1024 and 452 frames.
    const int64_t count = std::clamp<int64_t>(frames_ - next_, 0, maxFrames);
    const int step = wav_.bits / 8;
    for (int64_t done = 0; done < count;) {
      const int64_t piece = std::min(kPieceFrames, count - done);
      const size_t bytes = static_cast<size_t>(piece * wav_.blockAlign);
      piece_.resize(std::max(piece_.size(), bytes));
      if (!input_->Seek(data_ + static_cast<size_t>(next_ * wav_.blockAlign)) ||
          input_->Read(piece_.data(), bytes) != bytes)
        return Fail("truncated: the data ends at frame " + std::to_string(next_));
      const uint8_t* p = piece_.data();
      for (int64_t i = 0; i < piece * channels_; ++i, p += step)
        out[done * channels_ + i] = SampleAt(wav_, p);
      next_ += piece;
      done += piece;
    }
    return count;
  }

 private:
  WavFormat wav_;
  size_t data_;  // where the frames start in the file
  int64_t next_ = 0;
  std::vector<uint8_t> piece_;
};

}  // namespace

Result<std::unique_ptr<AudioStreamDecoder>> OpenWavStream(std::unique_ptr<ByteReader> input,
                                                          const AudioDecodeLimits& limits) {
  const size_t fileSize = input->Size();
  PcmCollector out(AudioFileFormat::Wav, fileSize, limits, {});
  if (Status size = out.CheckInputSize(); !size) return Error{size.ErrorMessage()};
  uint8_t header[12] = {};
  if (input->Read(header, sizeof header) != sizeof header || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    return out.Fail("no RIFF/WAVE header");

  std::optional<WavFormat> format;
  size_t at = 12;
  // Room for the 8-byte chunk header is checked first, so `available` cannot wrap below zero.
  while (at + 8 <= fileSize) {
    uint8_t chunk[8];
    if (!input->Seek(at) || input->Read(chunk, sizeof chunk) != sizeof chunk) break;
    const uint32_t declared = U32(chunk + 4);
    const size_t available = fileSize - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (declared > available) return out.Fail("truncated fmt chunk");
      // ReadFormat looks at the first 40 bytes at most.
      uint8_t body[40] = {};
      input->Read(body, std::min<size_t>(declared, sizeof body));
      auto read = ReadFormat(out, body, declared);
      if (!read) return Error{read.ErrorMessage()};
      // A second fmt chunk replaces the first, unless SetFormat refuses it for another rate or
      // channel count.
      format = read.Value();
      if (Status set = out.SetFormat(format->frequency, format->channels); !set)
        return Error{set.ErrorMessage()};
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!format) return out.Fail("data chunk before the fmt chunk");
      size_t size = declared;
      if (declared > available) {
        // Writers that stream leave the size at 0 or all ones: the data runs to the end of the file.
        if (declared != 0 && declared != 0xFFFFFFFFu)
          return out.Fail("truncated: the data chunk declares " + std::to_string(declared) + " bytes, " +
                          std::to_string(available) + " are present");
        size = available;
      } else if (declared == 0) {
        size = available;
      }
      // Bytes short of a whole frame are dropped: 10 bytes in blocks of 4 make 2 frames.
      const auto frames = static_cast<int64_t>(size / format->blockAlign);
      if (Status check = out.CheckFrames(frames); !check) return Error{check.ErrorMessage()};
      return std::unique_ptr<AudioStreamDecoder>(
          std::make_unique<WavStream>(std::move(input), *format, at + 8, frames));
    }
    if (declared > available) break;
    // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size_t{declared} + (declared & 1);  // chunks are padded to an even size
  }
  return out.Fail(format ? "no data chunk" : "no fmt chunk");
}

}  // namespace engine
