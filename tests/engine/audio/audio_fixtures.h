#pragma once

// Sound files made on the spot: tones, ramps, WAV written by hand, Ogg Vorbis and MP3 through the
// encoders. Shared by the audio tests and the audio benchmark.

#include <dlfcn.h>
#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::testing {

// Interleaved sine tones, one frequency per channel (440 Hz, then 660 Hz...), at half scale.
inline std::vector<float> Tone(int frequency, int channels, int64_t frames, float amplitude = 0.5f) {
  std::vector<float> samples(static_cast<size_t>(frames * channels));
  for (int64_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[i * channels + c] =
          amplitude *
          static_cast<float>(std::sin(2 * std::numbers::pi * (440.0 + 220.0 * c) * i / frequency));
  return samples;
}

// A ramp whose every sample says where it is: frame i holds (i + 1) / 2^24, exact in a float up to 2^24
// frames, so a mixed-down sample tells which clip frame was heard. Zero means silence.
inline constexpr double kRampScale = 16777216.0;
inline std::unique_ptr<AudioClip> RampClip(std::string name, int frequency, int64_t frames,
                                           int channels = 1) {
  std::vector<float> samples(static_cast<size_t>(frames * channels));
  for (int64_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) samples[i * channels + c] = static_cast<float>((i + 1) / kRampScale);
  return AudioClip::Create(std::move(name), channels, frequency, std::move(samples));
}
// The (fractional) clip frame a ramp sample stands for.
inline double RampFrame(float sample) {
  return sample * kRampScale - 1;
}

enum class WavEncoding { Pcm8, Pcm16, Pcm24, Pcm32, Float32, Float64 };

struct WavLayout {
  WavEncoding encoding = WavEncoding::Pcm16;
  int channels = 1;
  int frequency = 44100;
  bool extensible = false;  // the WAVE_FORMAT_EXTENSIBLE header
};

inline int WavBits(WavEncoding encoding) {
  switch (encoding) {
    case WavEncoding::Pcm8:
      return 8;
    case WavEncoding::Pcm16:
      return 16;
    case WavEncoding::Pcm24:
      return 24;
    case WavEncoding::Pcm32:
    case WavEncoding::Float32:
      return 32;
    case WavEncoding::Float64:
      return 64;
  }
  return 0;
}

inline void PutLe(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// A WAV file of these samples (interleaved, in [-1, 1]), with an extra chunk before the data as real
// files have.
inline std::vector<uint8_t> WavBytes(const WavLayout& layout, const std::vector<float>& samples) {
  const bool isFloat = layout.encoding == WavEncoding::Float32 || layout.encoding == WavEncoding::Float64;
  const int bits = WavBits(layout.encoding);
  const int block = layout.channels * bits / 8;
  std::vector<uint8_t> data;
  for (float s : samples) {
    // Full scale is 2^(bits-1), as decoders read it; the top code is one step short of +1.
    const double v = std::clamp(static_cast<double>(s), -1.0, 1.0);
    auto code = [v](double scale) {
      return std::clamp(std::llround(v * scale), -std::llround(scale), std::llround(scale) - 1);
    };
    switch (layout.encoding) {
      case WavEncoding::Pcm8:
        PutLe(data, static_cast<uint64_t>(code(128) + 128), 1);
        break;
      case WavEncoding::Pcm16:
        PutLe(data, static_cast<uint64_t>(code(32768)), 2);
        break;
      case WavEncoding::Pcm24:
        PutLe(data, static_cast<uint64_t>(code(8388608)), 3);
        break;
      case WavEncoding::Pcm32:
        PutLe(data, static_cast<uint64_t>(code(2147483648.0)), 4);
        break;
      case WavEncoding::Float32: {
        uint32_t raw;
        std::memcpy(&raw, &s, 4);
        PutLe(data, raw, 4);
        break;
      }
      case WavEncoding::Float64: {
        const double d = s;
        uint64_t raw;
        std::memcpy(&raw, &d, 8);
        PutLe(data, raw, 8);
        break;
      }
    }
  }
  std::vector<uint8_t> fmt;
  PutLe(fmt, layout.extensible ? 0xFFFE : isFloat ? 3 : 1, 2);
  PutLe(fmt, layout.channels, 2);
  PutLe(fmt, layout.frequency, 4);
  PutLe(fmt, static_cast<uint64_t>(layout.frequency) * block, 4);
  PutLe(fmt, block, 2);
  PutLe(fmt, bits, 2);
  if (layout.extensible) {
    PutLe(fmt, 22, 2);
    PutLe(fmt, bits, 2);
    PutLe(fmt, layout.channels == 2 ? 3 : 4, 4);
    PutLe(fmt, isFloat ? 3 : 1, 2);  // the GUID's first two bytes: the plain format tag
    const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), rest, rest + 14);
  }
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  PutLe(out, 4 + 8 + fmt.size() + 8 + 3 + 1 + 8 + data.size() + (data.size() & 1), 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, fmt.size(), 4);
  out.insert(out.end(), fmt.begin(), fmt.end());
  PutTag(out, "LIST");  // an odd-sized chunk, padded, to skip
  PutLe(out, 3, 4);
  out.insert(out.end(), {'a', 'b', 'c', 0});
  PutTag(out, "data");
  PutLe(out, data.size(), 4);
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() & 1) out.push_back(0);
  return out;
}

// The libvorbis and libogg calls the Ogg maker needs. The test binary links only libvorbisenc (and the
// engine libvorbisfile), which load both libraries without putting them on the link line, so the calls
// are looked up in the running process.
struct VorbisApi {
  template <class F>
  static F Find(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
  }
#define TAPLINE_VORBIS_CALL(name) decltype(&::name) name = Find<decltype(&::name)>(#name)
  TAPLINE_VORBIS_CALL(vorbis_info_init);
  TAPLINE_VORBIS_CALL(vorbis_info_clear);
  TAPLINE_VORBIS_CALL(vorbis_comment_init);
  TAPLINE_VORBIS_CALL(vorbis_comment_clear);
  TAPLINE_VORBIS_CALL(vorbis_analysis_init);
  TAPLINE_VORBIS_CALL(vorbis_analysis_headerout);
  TAPLINE_VORBIS_CALL(vorbis_analysis_buffer);
  TAPLINE_VORBIS_CALL(vorbis_analysis_wrote);
  TAPLINE_VORBIS_CALL(vorbis_analysis_blockout);
  TAPLINE_VORBIS_CALL(vorbis_analysis);
  TAPLINE_VORBIS_CALL(vorbis_bitrate_addblock);
  TAPLINE_VORBIS_CALL(vorbis_bitrate_flushpacket);
  TAPLINE_VORBIS_CALL(vorbis_block_init);
  TAPLINE_VORBIS_CALL(vorbis_block_clear);
  TAPLINE_VORBIS_CALL(vorbis_dsp_clear);
  TAPLINE_VORBIS_CALL(ogg_stream_init);
  TAPLINE_VORBIS_CALL(ogg_stream_clear);
  TAPLINE_VORBIS_CALL(ogg_stream_packetin);
  TAPLINE_VORBIS_CALL(ogg_stream_pageout);
  TAPLINE_VORBIS_CALL(ogg_stream_flush);
#undef TAPLINE_VORBIS_CALL
};

// Ogg Vorbis at a middling quality.
inline std::vector<uint8_t> EncodeOgg(int frequency, int channels, const std::vector<float>& samples) {
  static const VorbisApi v;
  vorbis_info info;
  v.vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, channels, frequency, 0.5f);
  vorbis_comment comment;
  v.vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  v.vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  v.vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  v.ogg_stream_init(&stream, 1234);

  std::vector<uint8_t> out;
  ogg_page page;
  auto write = [&] {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, commentHeader, codebooks;
  v.vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
  v.ogg_stream_packetin(&stream, &header);
  v.ogg_stream_packetin(&stream, &commentHeader);
  v.ogg_stream_packetin(&stream, &codebooks);
  while (v.ogg_stream_flush(&stream, &page)) write();

  auto drain = [&] {
    ogg_packet packet;
    while (v.vorbis_analysis_blockout(&dsp, &block) == 1) {
      v.vorbis_analysis(&block, nullptr);
      v.vorbis_bitrate_addblock(&block);
      while (v.vorbis_bitrate_flushpacket(&dsp, &packet)) {
        v.ogg_stream_packetin(&stream, &packet);
        while (v.ogg_stream_pageout(&stream, &page)) write();
      }
    }
  };
  const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
  for (int64_t first = 0; first < frames; first += 1024) {
    const int count = static_cast<int>(std::min<int64_t>(1024, frames - first));
    float** buffer = v.vorbis_analysis_buffer(&dsp, count);
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(first + i) * channels + c];
    v.vorbis_analysis_wrote(&dsp, count);
    drain();
  }
  v.vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (v.ogg_stream_flush(&stream, &page)) write();

  v.ogg_stream_clear(&stream);
  v.vorbis_block_clear(&block);
  v.vorbis_dsp_clear(&dsp);
  v.vorbis_comment_clear(&comment);
  v.vorbis_info_clear(&info);
  return out;
}

// An Ogg file with the body of a page about halfway garbled: its pages are all there, so it opens, but
// its decode fails at that page.
inline std::vector<uint8_t> DamagedMidway(std::vector<uint8_t> ogg) {
  size_t at = 0;
  while (at < ogg.size() / 2) {
    size_t length = 27 + ogg[at + 26];
    for (int i = 0; i < ogg[at + 26]; ++i) length += ogg[at + 27 + i];
    at += length;
  }
  const size_t body = at + 27 + ogg[at + 26];
  for (size_t i = body; i < body + 64 && i < ogg.size(); ++i) ogg[i] ^= 0xA5;
  return ogg;
}

// The few LAME calls the MP3 maker needs, as a table: the tests link LAME, the benchmark looks it up
// at run time.
struct LameApi {
  lame_t (*init)();
  int (*setInSamplerate)(lame_t, int);
  int (*setOutSamplerate)(lame_t, int);
  int (*setNumChannels)(lame_t, int);
  int (*setMode)(lame_t, MPEG_mode);
  int (*setBrate)(lame_t, int);
  int (*setQuality)(lame_t, int);
  int (*setWriteVbrTag)(lame_t, int);
  int (*initParams)(lame_t);
  int (*encodeFloat)(lame_t, const float[], const float[], const int, unsigned char*, const int);
  int (*flush)(lame_t, unsigned char*, int);
  size_t (*lametagFrame)(const lame_global_flags*, unsigned char*, size_t);
  int (*close)(lame_t);
};

// MP3 at 128 kbit/s with the Info tag, which tells a decoder the exact length, so decoding gives back
// the same number of frames.
inline std::vector<uint8_t> EncodeMp3(const LameApi& lame, int frequency, int channels,
                                      const std::vector<float>& samples) {
  lame_t encoder = lame.init();
  lame.setInSamplerate(encoder, frequency);
  lame.setOutSamplerate(encoder, frequency);
  lame.setNumChannels(encoder, channels);
  lame.setMode(encoder, channels == 1 ? MONO : JOINT_STEREO);
  lame.setBrate(encoder, 128);
  lame.setQuality(encoder, 5);
  lame.setWriteVbrTag(encoder, 1);
  lame.initParams(encoder);
  const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
  std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i) {
    left[i] = samples[i * channels];
    right[i] = samples[i * channels + (channels - 1)];
  }
  std::vector<uint8_t> out(static_cast<size_t>(frames * 5 / 4 + 7200));
  size_t used = 0;
  for (int64_t first = 0; first < frames; first += 4096) {
    const int count = static_cast<int>(std::min<int64_t>(4096, frames - first));
    if (out.size() - used < 4096 * 2 + 7200) out.resize(out.size() * 2);
    used += lame.encodeFloat(encoder, left.data() + first, channels == 2 ? right.data() + first : nullptr,
                             count, out.data() + used, static_cast<int>(out.size() - used));
  }
  out.resize(used + 7200);
  used += lame.flush(encoder, out.data() + used, static_cast<int>(out.size() - used));
  out.resize(used);
  // The first frame was left blank for the tag, which is only known now.
  unsigned char tag[2880];
  const size_t tagSize = lame.lametagFrame(encoder, tag, sizeof tag);
  if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), tag, tagSize);
  lame.close(encoder);
  return out;
}

// Root-mean-square difference of two interleaved signals over their common part, skipping `margin`
// frames at both ends where lossy codecs ring.
inline double RmsDifference(const std::vector<float>& a, const std::vector<float>& b, int channels,
                            int64_t margin) {
  const int64_t frames = static_cast<int64_t>(std::min(a.size(), b.size())) / channels;
  double sum = 0;
  int64_t count = 0;
  for (int64_t i = margin; i < frames - margin; ++i)
    for (int c = 0; c < channels; ++c) {
      const double d = a[i * channels + c] - b[i * channels + c];
      sum += d * d;
      ++count;
    }
  return count > 0 ? std::sqrt(sum / count) : 1e9;
}

}  // namespace engine::testing
