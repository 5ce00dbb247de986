#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/pcm_collector.h"

namespace engine {

namespace {

constexpr size_t kPageHeader = 27;

// libvorbisfile reads through these callbacks from the bytes in memory.
struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

size_t Read(void* destination, size_t size, size_t count, void* source) {
  auto& reader = *static_cast<MemoryReader*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(count, (reader.bytes.size() - reader.position) / size);
  std::memcpy(destination, reader.bytes.data() + reader.position, items * size);
  reader.position += items * size;
  return items;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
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

long Tell(void* source) {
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

}  // namespace

Result<AudioBuffer> DecodeOgg(std::span<const uint8_t> bytes, const AudioDecodeLimits& limits,
                              const AudioDecodeControl& control) {
  PcmCollector out(AudioFileFormat::Ogg, bytes.size(), limits, control);
  if (Status size = out.CheckInputSize(); !size) return Error{size.ErrorMessage()};
  if (Status pages = CheckPages(out, bytes); !pages) return Error{pages.ErrorMessage()};

  MemoryReader reader{bytes};
  OggVorbis_File file;
  const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
  if (const int opened = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks); opened < 0)
    return out.Fail(opened == OV_ENOTVORBIS ? "not a Vorbis stream" : "unreadable headers");
  struct Closer {
    OggVorbis_File* file;
    ~Closer() { ov_clear(file); }
  } closer{&file};

  const vorbis_info* info = ov_info(&file, -1);
  if (!info) return out.Fail("no stream information");
  if (Status set = out.SetFormat(static_cast<int>(std::min<long>(info->rate, 1L << 30)), info->channels);
      !set)
    return Error{set.ErrorMessage()};
  if (const ogg_int64_t total = ov_pcm_total(&file, -1); total > 0)
    if (Status expect = out.ExpectFrames(total); !expect) return Error{expect.ErrorMessage()};

  std::vector<float> interleaved;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    if (frames == 0) break;
    if (frames == OV_HOLE) return out.Fail("corrupt data (a gap in the stream)");
    if (frames < 0) return out.Fail("corrupt data");
    // A chained file may switch format at a link.
    const vorbis_info* now = ov_info(&file, section);
    if (!now) return out.Fail("no stream information");
    if (Status set = out.SetFormat(static_cast<int>(std::min<long>(now->rate, 1L << 30)), now->channels);
        !set)
      return Error{set.ErrorMessage()};
    const int channels = now->channels;
    interleaved.resize(static_cast<size_t>(frames) * channels);
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) interleaved[i * channels + c] = pcm[c][i];
    if (Status append = out.Append(interleaved.data(), interleaved.size()); !append)
      return Error{append.ErrorMessage()};
    if (Status consumed = out.Consumed(reader.position); !consumed) return Error{consumed.ErrorMessage()};
  }
  return out.Finish();
}

}  // namespace engine
