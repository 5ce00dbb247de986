#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_stream_decoder.h"
#include "engine/audio/pcm_collector.h"

namespace engine {

namespace {

constexpr size_t kFeedBytes = 1 << 16;
constexpr size_t kOutputBytes = 1 << 17;

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

struct Handle {
  mpg123_handle* mh = nullptr;
  ~Handle() {
    if (mh) mpg123_delete(mh);
  }
};

// libmpg123 fed from the file's reader a piece at a time (feeding, not its own reader, keeps what the
// decoder has not yet used measurable, which the cut-file check needs). Opening decodes the file once
// without keeping its samples: that counts the frames (the header may not say) and finds a cut file.
class Mp3Stream : public AudioStreamDecoder {
 public:
  explicit Mp3Stream(std::unique_ptr<ByteReader> input) : AudioStreamDecoder(std::move(input)) {
    format_ = AudioFileFormat::Mp3;
  }

  // With `known`, the file was counted before and is not again.
  Status Open(PcmCollector& out, const EncodedAudio* known) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    int error = MPG123_OK;
    handle_.mh = mpg123_new(nullptr, &error);
    mpg123_handle* mh = handle_.mh;
    if (!mh) return out.Fail(std::string("decoder unavailable: ") + mpg123_plain_strerror(error));
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // Every rate, mono or stereo, always as float: the decoder converts.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
      mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open_feed(mh) != MPG123_OK)
      return out.Fail(std::string("cannot open: ") + mpg123_strerror(mh));
    if (known) {
      frequency_ = known->frequency;
      channels_ = known->channels;
      frames_ = known->frames;
    } else if (Status counted = Count(out); !counted) {
      return counted;
    }
    return Seek(0);
  }

  // The decoder starts again from the file's start and drops what comes before `frame`: slower than a
  // seek by the frame index, but exactly the samples a decode from the start gives.
  Status Seek(int64_t frame) override {
    if (mpg123_open_feed(handle_.mh) != MPG123_OK || !input_->Seek(0))
      return Fail(std::string("cannot seek: ") + mpg123_strerror(handle_.mh));
    next_ = std::clamp<int64_t>(frame, 0, frames_);
    skip_ = next_;
    ended_ = false;
    return OkStatus();
  }

 protected:
  Result<int64_t> Decode(float* out, int64_t maxFrames) override {
    maxFrames = std::min(maxFrames, frames_ - next_);
    while (maxFrames > 0 && !ended_) {
      size_t produced = 0;
      const int status = mpg123_read(handle_.mh, reinterpret_cast<unsigned char*>(out),
                                     static_cast<size_t>(maxFrames * channels_) * sizeof(float), &produced);
      int64_t frames = static_cast<int64_t>(produced / sizeof(float)) / channels_;
      if (skip_ > 0 && frames > 0) {
        const int64_t dropped = std::min(skip_, frames);
        std::memmove(out, out + dropped * channels_,
                     static_cast<size_t>((frames - dropped) * channels_) * sizeof(float));
        skip_ -= dropped;
        frames -= dropped;
      }
      if (status == MPG123_NEW_FORMAT) {
        long rate = 0;
        int channels = 0, encoding = 0;
        mpg123_getformat(handle_.mh, &rate, &channels, &encoding);
        if (rate != frequency_ || channels != channels_) return Fail("the stream changes format midway");
      } else if (status == MPG123_NEED_MORE) {
        if (!Feed()) ended_ = true;
      } else if (status == MPG123_DONE) {
        ended_ = true;
      } else if (status != MPG123_OK) {
        return Fail(std::string("corrupt data: ") + mpg123_strerror(handle_.mh));
      }
      if (frames > 0) {
        next_ += frames;
        return frames;
      }
    }
    if (maxFrames > 0 && next_ < frames_)
      return Fail("truncated: " + std::to_string(next_) + " of " + std::to_string(frames_) + " frames");
    return int64_t{0};
  }

 private:
  // The next piece of the file to the decoder, which copies it; false at the end.
  bool Feed() {
    const size_t chunk = ReadPiece();
    if (chunk > 0) mpg123_feed(handle_.mh, piece_.data(), chunk);
    return chunk > 0;
  }
  size_t ReadPiece() {
    piece_.resize(kFeedBytes);
    return input_->Read(piece_.data(), piece_.size());
  }
  // The 4 bytes at `offset`, as a frame header is read.
  uint32_t HeaderAt(size_t offset) {
    uint8_t header[4] = {};
    input_->Seek(offset);
    input_->Read(header, sizeof header);
    return BigEndian32(header);
  }

  // The decode of Open: the format, the length and the signs of a cut file.
  Status Count(PcmCollector& out) {
    mpg123_handle* mh = handle_.mh;
    std::vector<unsigned char> decoded(kOutputBytes);
    int64_t samples = 0;
    const int64_t limit = out.SampleLimit();
    for (;;) {
      const size_t chunk = ReadPiece();
      const unsigned char* input = chunk > 0 ? piece_.data() : nullptr;
      int status;
      do {
        size_t produced = 0;
        status = mpg123_decode(mh, input, input ? chunk : 0, decoded.data(), decoded.size(), &produced);
        input = nullptr;
        if (status == MPG123_NEW_FORMAT) {
          long rate = 0;
          int channels = 0, encoding = 0;
          mpg123_getformat(mh, &rate, &channels, &encoding);
          if (Status set = out.SetFormat(static_cast<int>(rate), channels); !set) return set;
          frequency_ = static_cast<int>(rate);
          channels_ = channels;
        }
        if (status < 0 && status != MPG123_NEED_MORE && status != MPG123_NEW_FORMAT && status != MPG123_DONE)
          return out.Fail(std::string("corrupt data: ") + mpg123_strerror(mh));
        if (produced > 0) {
          samples += static_cast<int64_t>(produced / sizeof(float));
          if (samples > limit)
            return out.Fail("decodes to more than the limit of " + std::to_string(limit) + " samples");
        } else if (status == MPG123_OK) {
          break;  // nothing more from what was fed so far
        }
      } while (status != MPG123_NEED_MORE && status != MPG123_DONE);
      if (Status consumed = out.Consumed(input_->Position()); !consumed) return consumed;
      if (input_->Position() >= input_->Size() || chunk == 0 || status == MPG123_DONE) break;
    }
    if (!input_->Failure().empty()) return out.Fail(input_->Failure());
    if (samples == 0 || channels_ == 0) return out.Fail("no decodable MPEG audio frames");
    frames_ = samples / channels_;

    // Two signs of a cut file: fewer frames than its Info tag declares, or a frame header left over that
    // the decoder never got the rest of. Trailing tags or zero padding are not frames and pass.
    if (const off_t declared = mpg123_length(mh); declared > frames_)
      return out.Fail("truncated: " + std::to_string(frames_) + " of " + std::to_string(declared) +
                      " declared frames");
    long left = 0;
    double unused = 0;
    const off_t lastFrame = mpg123_framepos(mh);
    const size_t size = input_->Size();
    if (mpg123_getstate(mh, MPG123_BUFFERFILL, &left, &unused) == MPG123_OK && left >= 4 && lastFrame >= 0 &&
        static_cast<size_t>(lastFrame) + 4 <= size && static_cast<size_t>(left) <= size) {
      // Same sync, version, layer and sample rate as the last decoded frame.
      constexpr uint32_t kStreamBits = 0xFFFE0C00u;
      const uint32_t last = HeaderAt(static_cast<size_t>(lastFrame));
      const uint32_t rest = HeaderAt(size - static_cast<size_t>(left));
      if ((last & kStreamBits) == (rest & kStreamBits))
        return out.Fail("truncated: the last frame is cut short");
    }
    return OkStatus();
  }

  Handle handle_;
  std::vector<unsigned char> piece_;  // what is fed next
  int64_t next_ = 0;                  // the frame the next Decode starts at
  int64_t skip_ = 0;                  // frames to drop after a seek that lands before its frame
  bool ended_ = false;
};

}  // namespace

Result<std::unique_ptr<AudioStreamDecoder>> OpenMp3Stream(std::unique_ptr<ByteReader> input,
                                                          const AudioDecodeLimits& limits,
                                                          const AudioDecodeControl& control,
                                                          const EncodedAudio* known) {
  PcmCollector out(AudioFileFormat::Mp3, input->Size(), limits, control);
  if (Status size = out.CheckInputSize(); !size) return Error{size.ErrorMessage()};
  auto stream = std::make_unique<Mp3Stream>(std::move(input));
  if (Status opened = stream->Open(out, known); !opened) return Error{opened.ErrorMessage()};
  return std::unique_ptr<AudioStreamDecoder>(std::move(stream));
}

}  // namespace engine
