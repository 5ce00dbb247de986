/*
 * Opens an Ogg Vorbis file as a stream of interleaved float samples. OpenOggStream checks the file
 * size, walks the pages and only then moves the reader into an OggStream, whose Open reads the
 * headers and sets the rate, channels and length. From then on libvorbisfile pulls bytes through
 * the three callbacks, which share the one reader and its position. The PcmCollector serves only
 * for limits and error messages here; no samples are gathered in it.
 */
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/audio/audio_stream_decoder.h"
#include "engine/audio/pcm_collector.h"

namespace engine {

namespace {

constexpr size_t kPageHeader = 27;

// libvorbisfile reads through these callbacks from the file's reader.
size_t ReadInput(void* destination, size_t size, size_t count, void* source) {
  auto& input = *static_cast<ByteReader*>(source);
  if (size == 0) return 0;
  // Only whole items are asked for: with 10 bytes left and items of 4, a request for 5 becomes 2
  // items, or 8 bytes.
  const size_t items = std::min(count, (input.Size() - input.Position()) / size);
  return input.Read(destination, items * size) / size;
}

int SeekInput(void* source, ogg_int64_t offset, int whence) {
  auto& input = *static_cast<ByteReader*>(source);
  const auto size = static_cast<ogg_int64_t>(input.Size());
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(input.Position())
                                          : size;
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  // The target must lie in [0, size]. Comparing against -base and size - base avoids adding first,
  // which could overflow: in a file of 100 bytes, SEEK_END with -10 reaches 90 and with 1 is
  // refused.
  if (offset < -base || offset > size - base) return -1;
  return input.Seek(static_cast<size_t>(base + offset)) ? 0 : -1;
}

long TellInput(void* source) {
  return static_cast<long>(static_cast<ByteReader*>(source)->Position());
}

// libvorbisfile stops quietly at the last whole page, so a cut file would pass for a shorter song: walk
// the pages (reading their headers only) and require that the last one is complete and ends the stream.
Status CheckPages(const PcmCollector& out, ByteReader& input) {
  const size_t size = input.Size();
  size_t at = 0;
  bool endOfStream = false;
  // The segment count is one byte, so a header with its table takes at most 27 + 255 bytes.
  uint8_t page[kPageHeader + 255];
  while (at < size) {
    if (size - at < kPageHeader || !input.Seek(at) || input.Read(page, kPageHeader) != kPageHeader ||
        std::memcmp(page, "OggS", 4) != 0)
      return out.Fail(at == 0 ? "no Ogg page" : "truncated or corrupt page at byte " + std::to_string(at));
    const size_t segments = page[26];
    if (size - at < kPageHeader + segments || input.Read(page + kPageHeader, segments) != segments)
      return out.Fail("truncated: the last page is cut short");
    size_t body = 0;
    // The table holds the length of each segment: entries of 255 and 10 give a body of 265 bytes
    // and a page of 27 + 2 + 265 = 294.
    for (size_t i = 0; i < segments; ++i) body += page[kPageHeader + i];
    const size_t length = kPageHeader + segments + body;
    if (size - at < length) return out.Fail("truncated: the last page is cut short");
    // Overwritten by each page, so only the last page's flag counts after the loop.
    endOfStream = (page[5] & 0x04) != 0;
    at += length;
  }
  if (!input.Failure().empty()) return out.Fail(input.Failure());
  if (!endOfStream) return out.Fail("truncated: the stream has no end page");
  // Rewinds, since libvorbisfile starts on the headers at the reader's current position.
  input.Seek(0);
  return OkStatus();
}

int RateOf(const vorbis_info& info) {
  return static_cast<int>(std::min<long>(info.rate, 1L << 30));
}

// libvorbisfile over the file's reader; its seeks are exact to the sample.
class OggStream : public AudioStreamDecoder {
 public:
  explicit OggStream(std::unique_ptr<ByteReader> input) : AudioStreamDecoder(std::move(input)) {
    format_ = AudioFileFormat::Ogg;
  }
  ~OggStream() override {
    // Needed only after a successful open; a failed ov_open_callbacks has already released its own
    // state.
    if (open_) ov_clear(&file_);
  }
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  Status Open(PcmCollector& out) {
    // With no close callback, ov_clear leaves the reader alone; it belongs to the stream object.
    const ov_callbacks callbacks{ReadInput, SeekInput, nullptr, TellInput};
    if (const int opened = ov_open_callbacks(input_.get(), &file_, nullptr, 0, callbacks); opened < 0)
      return out.Fail(opened == OV_ENOTVORBIS ? "not a Vorbis stream" : "unreadable headers");
    open_ = true;
    const vorbis_info* info = ov_info(&file_, -1);
    if (!info) return out.Fail("no stream information");
    // The format must be set before CheckFrames, which divides by the channel count.
    if (Status set = out.SetFormat(RateOf(*info), info->channels); !set) return set;
    frequency_ = RateOf(*info);
    channels_ = info->channels;
    frames_ = ov_pcm_total(&file_, -1);
    if (frames_ < 0) return out.Fail("no length");
    return out.CheckFrames(frames_);
  }

  Status Seek(int64_t frame) override {
    if (ov_pcm_seek(&file_, std::clamp<int64_t>(frame, 0, frames_)) != 0) return Fail("cannot seek");
    return OkStatus();
  }

 protected:
  // May return fewer frames than asked for, and returns 0 at the end of the stream.
  Result<int64_t> Decode(float* out, int64_t maxFrames) override {
    float** pcm = nullptr;
    const long frames =
        ov_read_float(&file_, &pcm, static_cast<int>(std::min<int64_t>(maxFrames, 1 << 20)), &section_);
    if (frames == OV_HOLE) return Fail("corrupt data (a gap in the stream)");
    if (frames < 0) return Fail("corrupt data");
    // A chained file may switch format at a link.
    const vorbis_info* now = ov_info(&file_, section_);
    if (!now) return Fail("no stream information");
    if (frames > 0 && (RateOf(*now) != frequency_ || now->channels != channels_))
      return Fail("the stream changes format midway (" + std::to_string(frequency_) + " Hz, " +
                  std::to_string(channels_) + " channels, then " + std::to_string(RateOf(*now)) + " Hz, " +
                  std::to_string(now->channels) + ")");
    // libvorbisfile hands back one array per channel, in its own memory. Interleaved for stereo,
    // frame 3 of channel 1 lands in out[7].
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = pcm[c][i];
    return static_cast<int64_t>(frames);
  }

 private:
  OggVorbis_File file_{};
  bool open_ = false;
  int section_ = 0;
};

}  // namespace

Result<std::unique_ptr<AudioStreamDecoder>> OpenOggStream(std::unique_ptr<ByteReader> input,
                                                          const AudioDecodeLimits& limits) {
  PcmCollector out(AudioFileFormat::Ogg, input->Size(), limits, {});
  if (Status size = out.CheckInputSize(); !size) return Error{size.ErrorMessage()};
  if (Status pages = CheckPages(out, *input); !pages) return Error{pages.ErrorMessage()};
  auto stream = std::make_unique<OggStream>(std::move(input));
  if (Status opened = stream->Open(out); !opened) return Error{opened.ErrorMessage()};
  return std::unique_ptr<AudioStreamDecoder>(std::move(stream));
}

}  // namespace engine
