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

// libvorbisfile reads through these callbacks from the bytes in memory.
struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

size_t ReadMemory(void* destination, size_t size, size_t count, void* source) {
  auto& reader = *static_cast<MemoryReader*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(count, (reader.bytes.size() - reader.position) / size);
  std::memcpy(destination, reader.bytes.data() + reader.position, items * size);
  reader.position += items * size;
  return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto& reader = *static_cast<MemoryReader*>(source);
  const auto size = static_cast<ogg_int64_t>(reader.bytes.size());
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader.position)
                                          : size;
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  if (offset < -base || offset > size - base) return -1;
  reader.position = static_cast<size_t>(base + offset);
  return 0;
}

long TellMemory(void* source) {
  return static_cast<long>(static_cast<MemoryReader*>(source)->position);
}

// libvorbisfile stops quietly at the last whole page, so a cut file would pass for a shorter song: walk
// the pages and require that the last one is complete and ends the stream.
Status CheckPages(const PcmCollector& out, std::span<const uint8_t> bytes) {
  size_t at = 0;
  bool endOfStream = false;
  while (at < bytes.size()) {
    if (bytes.size() - at < kPageHeader || std::memcmp(bytes.data() + at, "OggS", 4) != 0)
      return out.Fail(at == 0 ? "no Ogg page" : "truncated or corrupt page at byte " + std::to_string(at));
    const uint8_t* page = bytes.data() + at;
    const size_t segments = page[26];
    if (bytes.size() - at < kPageHeader + segments) return out.Fail("truncated: the last page is cut short");
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += page[kPageHeader + i];
    const size_t length = kPageHeader + segments + body;
    if (bytes.size() - at < length) return out.Fail("truncated: the last page is cut short");
    endOfStream = (page[5] & 0x04) != 0;
    at += length;
  }
  if (!endOfStream) return out.Fail("truncated: the stream has no end page");
  return OkStatus();
}

int RateOf(const vorbis_info& info) {
  return static_cast<int>(std::min<long>(info.rate, 1L << 30));
}

// libvorbisfile over the bytes in memory; its seeks are exact to the sample.
class OggStream : public AudioStreamDecoder {
 public:
  explicit OggStream(std::span<const uint8_t> bytes) : reader_{bytes} { format_ = AudioFileFormat::Ogg; }
  ~OggStream() override {
    if (open_) ov_clear(&file_);
  }
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  Status Open(PcmCollector& out) {
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (const int opened = ov_open_callbacks(&reader_, &file_, nullptr, 0, callbacks); opened < 0)
      return out.Fail(opened == OV_ENOTVORBIS ? "not a Vorbis stream" : "unreadable headers");
    open_ = true;
    const vorbis_info* info = ov_info(&file_, -1);
    if (!info) return out.Fail("no stream information");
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
  size_t InputPosition() const override { return reader_.position; }

 protected:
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
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = pcm[c][i];
    return static_cast<int64_t>(frames);
  }

 private:
  MemoryReader reader_;
  OggVorbis_File file_{};
  bool open_ = false;
  int section_ = 0;
};

}  // namespace

Result<std::unique_ptr<AudioStreamDecoder>> OpenOggStream(std::span<const uint8_t> bytes,
                                                          const AudioDecodeLimits& limits) {
  PcmCollector out(AudioFileFormat::Ogg, bytes.size(), limits, {});
  if (Status size = out.CheckInputSize(); !size) return Error{size.ErrorMessage()};
  if (Status pages = CheckPages(out, bytes); !pages) return Error{pages.ErrorMessage()};
  auto stream = std::make_unique<OggStream>(bytes);
  if (Status opened = stream->Open(out); !opened) return Error{opened.ErrorMessage()};
  return std::unique_ptr<AudioStreamDecoder>(std::move(stream));
}

}  // namespace engine
