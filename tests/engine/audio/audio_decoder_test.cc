/*
 * Encodes known tones as WAV, Ogg Vorbis and MP3, runs them through DecodeAudio and compares the
 * format, length and samples with what went in. The failure tests start from a good file and
 * damage one thing, then look for a piece of the message that names the cause. Uncompressed files
 * are held to the step of their encoding, lossy ones to an RMS difference. The last tests cover
 * the caller's limits, progress and cancelling.
 */
#include "engine/audio/audio_decoder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/audio/linked_lame.h"

namespace engine {
namespace {

using testing::EncodeMp3;
using testing::EncodeOgg;
using testing::LinkedLame;
using testing::RmsDifference;
using testing::Tone;
using testing::WavBytes;
using testing::WavEncoding;
using testing::WavLayout;

// Overwrites a little-endian 32-bit field.
void Poke32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  // Lowest byte first, so 5 becomes 05 00 00 00. The vector is not grown: all four bytes from `at`
  // must already exist.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Gives the offset of the tag's first letter, or npos if it is absent. The string is built from a
// range, so zero bytes in the file do not end the search.
size_t Find(const std::vector<uint8_t>& bytes, const char* tag) {
  const std::string text(bytes.begin(), bytes.end());
  return text.find(tag);
}

TEST(AudioDecoderTest, WavEncodingsDecodeToTheirSamples) {
  struct Case {
    WavLayout layout;
    float tolerance;  // half a step of the encoding
  };
  // Rounding to the nearest step is off by at most half a step: 8-bit audio has 128 steps from 0
  // to full scale, hence 0.5 / 128. Float encodings lose nothing and must match exactly. The
  // fourth layout value, where given, asks for the extensible form of the header.
  const Case cases[] = {
      {{WavEncoding::Pcm8, 1, 22050}, 0.5f / 128},
      {{WavEncoding::Pcm16, 2, 44100}, 0.5f / 32768},
      {{WavEncoding::Pcm24, 1, 48000}, 0.5f / 8388608},
      {{WavEncoding::Pcm32, 2, 48000}, 3e-8f},  // float resolution at 0.5
      {{WavEncoding::Float32, 2, 44100}, 0},
      {{WavEncoding::Float64, 1, 96000}, 0},
      {{WavEncoding::Pcm16, 2, 44100, true}, 0.5f / 32768},
      {{WavEncoding::Float32, 1, 32000, true}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::WavBits(c.layout.encoding));
    SCOPED_TRACE(c.layout.extensible ? "extensible" : "plain");
    const int64_t frames = 1001;  // odd: the data chunk of 8-bit mono is padded
    const std::vector<float> tone = Tone(c.layout.frequency, c.layout.channels, frames);
    const std::vector<uint8_t> file = WavBytes(c.layout, tone);
    EXPECT_EQ(DetectAudioFormat(file), AudioFileFormat::Wav);
    auto decoded = DecodeAudio(file);
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
    EXPECT_EQ(decoded->frequency, c.layout.frequency);
    EXPECT_EQ(decoded->channels, c.layout.channels);
    ASSERT_EQ(decoded->Frames(), frames);
    float worst = 0;
    for (size_t i = 0; i < tone.size(); ++i) worst = std::max(worst, std::abs(decoded->samples[i] - tone[i]));
    // The factor leaves a little room for float rounding at the half-step limit. A tolerance of 0
    // stays 0, so the float cases remain exact.
    EXPECT_LE(worst, c.tolerance * 1.001f);
  }
}

TEST(AudioDecoderTest, WavEdgeCasesThatStillDecode) {
  const std::vector<float> tone = Tone(8000, 1, 100);
  // A streaming writer leaves the data size unknown: the data runs to the end of the file.
  std::vector<uint8_t> streamed = WavBytes({WavEncoding::Pcm16, 1, 8000}, tone);
  // The size field follows the four letters of the tag. All bits set means unknown, and the 200
  // bytes present must still give 100 frames.
  Poke32(streamed, Find(streamed, "data") + 4, 0xFFFFFFFFu);
  auto decoded = DecodeAudio(streamed);
  ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
  EXPECT_EQ(decoded->Frames(), 100);

  // Non-finite floats would poison the whole mix: they decode as silence.
  std::vector<float> poisoned = tone;
  poisoned[3] = std::numeric_limits<float>::quiet_NaN();
  poisoned[4] = std::numeric_limits<float>::infinity();
  decoded = DecodeAudio(WavBytes({WavEncoding::Float32, 1, 8000}, poisoned));
  ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
  EXPECT_EQ(decoded->samples[3], 0.0f);
  EXPECT_EQ(decoded->samples[4], 0.0f);
  // The neighbour is unchanged, so only the bad samples are replaced and the rest of the block is
  // kept.
  EXPECT_EQ(decoded->samples[5], tone[5]);
}

TEST(AudioDecoderTest, BrokenWavFilesFailWithTheReason) {
  const std::vector<uint8_t> good = WavBytes({WavEncoding::Pcm16, 2, 44100}, Tone(44100, 2, 200));
  // A chunk starts with a 4-byte tag and a 4-byte size, so 8 bytes on is the body. Within the fmt
  // body lie the encoding at 0, the channels at 2, the sample rate at 4, the block size at 12 and
  // the bits per sample at 14; the cases below edit these offsets.
  const size_t fmt = Find(good, "fmt ") + 8;
  // Unlike `fmt`, this points at the tag itself, so the size is at data + 4 and the samples begin
  // at data + 8.
  const size_t data = Find(good, "data");
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fragment;
  };
  // Works on a copy, so no case sees the damage done by another.
  auto edited = [&](auto edit) {
    std::vector<uint8_t> bytes = good;
    edit(bytes);
    return bytes;
  };
  // The good file has 4-byte frames of two 16-bit channels. "No samples" declares and keeps 2 data
  // bytes, half a frame, so no whole frame is left. A block size of 3 contradicts the 4 the format
  // implies. "Data first" renames the fmt chunk to junk, which makes the decoder meet the data
  // with no format known. Keeping 30 bytes cuts the header, as a fmt body cannot end before byte
  // 36.
  const Case cases[] = {
      {"cut in the data", std::vector<uint8_t>(good.begin(), good.end() - 101), "truncated"},
      {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 30), "fmt chunk"},
      {"no data chunk", std::vector<uint8_t>(good.begin(), good.begin() + data), "no data chunk"},
      {"no samples", edited([&](auto& b) { Poke32(b, data + 4, 2), b.resize(data + 10); }),
       "no audio samples"},
      {"compressed", edited([&](auto& b) { b[fmt] = 2; }), "unsupported encoding"},
      {"12-bit", edited([&](auto& b) { b[fmt + 14] = 12; }), "sample size"},
      {"bad block size", edited([&](auto& b) { b[fmt + 12] = 3; }), "block size"},
      {"no channels", edited([&](auto& b) { b[fmt + 2] = 0; }), "channel count"},
      {"absurd rate", edited([&](auto& b) { Poke32(b, fmt + 4, 5); }), "sample rate"},
      {"data first", edited([&](auto& b) { std::memcpy(b.data() + fmt - 8, "junk", 4); }), "before the fmt"},
      {"not WAVE", edited([&](auto& b) { std::memcpy(b.data() + 8, "AVI ", 4); }), "not a WAV"},
  };
  for (const Case& c : cases) {
    auto decoded = DecodeAudio(c.bytes);
    ASSERT_FALSE(decoded.Ok()) << c.name;
    EXPECT_NE(decoded.ErrorMessage().find(c.fragment), std::string::npos)
        << c.name << ": " << decoded.ErrorMessage();
  }
}

// Lossy codecs give back the same length (Vorbis always, MP3 through its Info tag) and a signal close to
// the tone, in phase.
TEST(AudioDecoderTest, OggAndMp3DecodeToTheExpectedLengthAndSamples) {
  struct Case {
    AudioFileFormat format;
    int frequency;
    int channels;
  };
  const Case cases[] = {
      {AudioFileFormat::Ogg, 44100, 1},
      {AudioFileFormat::Ogg, 48000, 2},
      {AudioFileFormat::Mp3, 44100, 1},
      {AudioFileFormat::Mp3, 48000, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AudioFormatName(c.format)) + " " + std::to_string(c.channels) + " channels");
    // The odd extra frames keep the length from being a whole number of codec blocks: 44877 is not
    // a multiple of the 1152 samples in an MP3 frame. The decoder must trim the padding to return
    // the exact count.
    const int64_t frames = c.frequency + 777;
    const std::vector<float> tone = Tone(c.frequency, c.channels, frames);
    const std::vector<uint8_t> file = c.format == AudioFileFormat::Ogg
                                          ? EncodeOgg(c.frequency, c.channels, tone)
                                          : EncodeMp3(LinkedLame(), c.frequency, c.channels, tone);
    EXPECT_EQ(DetectAudioFormat(file), c.format);
    auto decoded = DecodeAudio(file);
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
    EXPECT_EQ(decoded->frequency, c.frequency);
    EXPECT_EQ(decoded->channels, c.channels);
    EXPECT_EQ(decoded->Frames(), frames);
    // Averaged over the signal, since a lossy codec may miss a single sample by more. A shift in
    // time would also raise the difference, so this checks the alignment too.
    EXPECT_LT(RmsDifference(decoded->samples, tone, c.channels, 2048), 0.02);
  }
}

TEST(AudioDecoderTest, CutOrCorruptCompressedFilesFail) {
  const std::vector<float> tone = Tone(44100, 2, 44100);
  const std::vector<uint8_t> ogg = EncodeOgg(44100, 2, tone);
  const std::vector<uint8_t> mp3 = EncodeMp3(LinkedLame(), 44100, 2, tone);
  auto head = [](const std::vector<uint8_t>& bytes, size_t size) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
  };
  // Takes the bytes by value and stops at their end, so the source file stays intact and a range
  // past the end is harmless.
  auto flipped = [](std::vector<uint8_t> bytes, size_t from, size_t count) {
    for (size_t i = from; i < from + count && i < bytes.size(); ++i) bytes[i] ^= 0x5A;
    return bytes;
  };
  // The end of the Ogg page holding `position`.
  auto pageEnd = [&](size_t position) {
    size_t at = 0;
    while (at < ogg.size()) {
      size_t length = 27 + ogg[at + 26];
      for (int i = 0; i < ogg[at + 26]; ++i) length += ogg[at + 27 + i];
      if (at + length > position) return at + length;
      at += length;
    }
    return at;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Cutting an Ogg file on a page boundary leaves only whole pages, so nothing looks torn and the
  // decoder has to notice that the stream never ends. Half an MP3 is caught because its Info tag
  // still states the full length. Empty input and plain text must fail as well.
  const Case cases[] = {
      {"Ogg cut within a page", head(ogg, ogg.size() * 3 / 5)},
      {"Ogg cut on a page boundary", head(ogg, pageEnd(ogg.size() / 2))},
      {"Ogg with its headers garbled", flipped(ogg, 40, 200)},
      {"Ogg header only", head(ogg, 30)},
      {"MP3 cut (Info tag)", head(mp3, mp3.size() / 2)},
      {"MP3 cut within a frame, no tag", head(std::vector<uint8_t>(mp3.begin() + 417, mp3.end()), 5000)},
      {"MP3 frame sync then noise", flipped(head(mp3, 4), 4, 0)},
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
  };
  for (const Case& c : cases) {
    auto decoded = DecodeAudio(c.bytes);
    EXPECT_FALSE(decoded.Ok()) << c.name << " decoded to " << (decoded.Ok() ? decoded->Frames() : 0)
                               << " frames";
  }
}

TEST(AudioDecoderTest, LimitsCapTheInputAndTheDecodedSize) {
  const std::vector<float> tone = Tone(44100, 2, 44100);
  const std::vector<uint8_t> files[] = {WavBytes({WavEncoding::Pcm16, 2, 44100}, tone),
                                        EncodeOgg(44100, 2, tone), EncodeMp3(LinkedLame(), 44100, 2, tone)};
  // Each file breaks one limit at a time, with the other limits left at their defaults, and the
  // message must say which one it was.
  for (const auto& file : files) {
    SCOPED_TRACE(AudioFormatName(DetectAudioFormat(file)));
    AudioDecodeLimits small;
    // One byte below the file's size, the tightest limit that must refuse it.
    small.maxInputBytes = file.size() - 1;
    auto decoded = DecodeAudio(file, small);
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.ErrorMessage().find("bytes"), std::string::npos) << decoded.ErrorMessage();

    AudioDecodeLimits short_;
    // This limit counts samples over all channels. The tone has 2 * 44100 = 88200 of them and the
    // limit is 88198, exactly one stereo frame too few.
    short_.maxSamples = 2 * 44100 - 2;
    decoded = DecodeAudio(file, short_);
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.ErrorMessage().find("limit"), std::string::npos) << decoded.ErrorMessage();

    AudioDecodeLimits mono;
    mono.maxChannels = 1;
    decoded = DecodeAudio(file, mono);
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.ErrorMessage().find("channel"), std::string::npos) << decoded.ErrorMessage();
  }
}

TEST(AudioDecoderTest, ReportsProgressAndStopsWhenCancelled) {
  const std::vector<uint8_t> file = EncodeOgg(44100, 1, Tone(44100, 1, 44100 * 3));
  // Both are atomic because a decode may run on a worker while another thread reads the progress
  // or asks it to stop.
  std::atomic<float> progress{0};
  std::atomic<bool> cancel{false};
  auto decoded = DecodeAudio(file, {}, {&progress, &cancel});
  ASSERT_TRUE(decoded.Ok());
  EXPECT_EQ(progress.load(), 1.0f);

  // The flag is set before the decode starts, so the result does not depend on timing. The same
  // bytes decoded a moment ago, which leaves cancelling as the only cause of failure.
  cancel = true;
  decoded = DecodeAudio(file, {}, {&progress, &cancel});
  ASSERT_FALSE(decoded.Ok());
  EXPECT_NE(decoded.ErrorMessage().find("cancelled"), std::string::npos);
}

}  // namespace
}  // namespace engine
