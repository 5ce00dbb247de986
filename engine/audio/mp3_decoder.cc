#include <mpg123.h>

#include <mutex>
#include <vector>

#include "engine/audio/audio_decoder.h"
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

}  // namespace

Result<AudioBuffer> DecodeMp3(std::span<const uint8_t> bytes, const AudioDecodeLimits& limits,
                              const AudioDecodeControl& control) {
  PcmCollector out(AudioFileFormat::Mp3, bytes.size(), limits, control);
  if (Status size = out.CheckInputSize(); !size) return Error{size.ErrorMessage()};
  static std::once_flag initialised;
  std::call_once(initialised, [] { mpg123_init(); });

  int error = MPG123_OK;
  Handle handle{mpg123_new(nullptr, &error)};
  mpg123_handle* mh = handle.mh;
  if (!mh) return out.Fail(std::string("decoder unavailable: ") + mpg123_plain_strerror(error));
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  // Every rate, mono or stereo, always as float: the decoder converts.
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i)
    mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open_feed(mh) != MPG123_OK) return out.Fail(std::string("cannot open: ") + mpg123_strerror(mh));

  std::vector<unsigned char> decoded(kOutputBytes);
  size_t fed = 0;
  for (;;) {
    const size_t chunk = std::min(kFeedBytes, bytes.size() - fed);
    const unsigned char* input = chunk > 0 ? bytes.data() + fed : nullptr;
    fed += chunk;
    int status;
    do {
      size_t produced = 0;
      status = mpg123_decode(mh, input, input ? chunk : 0, decoded.data(), decoded.size(), &produced);
      input = nullptr;
      if (status == MPG123_NEW_FORMAT) {
        long rate = 0;
        int channels = 0, encoding = 0;
        mpg123_getformat(mh, &rate, &channels, &encoding);
        if (Status set = out.SetFormat(static_cast<int>(rate), channels); !set)
          return Error{set.ErrorMessage()};
      }
      if (status < 0 && status != MPG123_NEED_MORE && status != MPG123_NEW_FORMAT && status != MPG123_DONE)
        return out.Fail(std::string("corrupt data: ") + mpg123_strerror(mh));
      if (produced > 0) {
        if (Status append =
                out.Append(reinterpret_cast<const float*>(decoded.data()), produced / sizeof(float));
            !append)
          return Error{append.ErrorMessage()};
      } else if (status == MPG123_OK) {
        break;  // nothing more from what was fed so far
      }
    } while (status != MPG123_NEED_MORE && status != MPG123_DONE);
    if (Status consumed = out.Consumed(fed); !consumed) return Error{consumed.ErrorMessage()};
    if (fed >= bytes.size() || status == MPG123_DONE) break;
  }
  if (out.Frames() == 0) return out.Fail("no decodable MPEG audio frames");

  // Two signs of a cut file: fewer frames than its Info tag declares, or a frame header left over that
  // the decoder never got the rest of. Trailing tags or zero padding are not frames and pass.
  if (const off_t declared = mpg123_length(mh); declared > out.Frames())
    return out.Fail("truncated: " + std::to_string(out.Frames()) + " of " + std::to_string(declared) +
                    " declared frames");
  long left = 0;
  double unused = 0;
  const off_t lastFrame = mpg123_framepos(mh);
  if (mpg123_getstate(mh, MPG123_BUFFERFILL, &left, &unused) == MPG123_OK && left >= 4 && lastFrame >= 0 &&
      static_cast<size_t>(lastFrame) + 4 <= bytes.size() && static_cast<size_t>(left) <= bytes.size()) {
    // Same sync, version, layer and sample rate as the last decoded frame.
    constexpr uint32_t kStreamBits = 0xFFFE0C00u;
    const uint32_t last = BigEndian32(bytes.data() + lastFrame);
    const uint32_t rest = BigEndian32(bytes.data() + bytes.size() - left);
    if ((last & kStreamBits) == (rest & kStreamBits))
      return out.Fail("truncated: the last frame is cut short");
  }
  return out.Finish();
}

}  // namespace engine
