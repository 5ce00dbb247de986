#include "engine/audio/audio_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip_decode.h"
#include "engine/audio/audio_decoder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "tests/engine/audio/audio_world_test.h"
#include "tests/engine/audio/linked_lame.h"
#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

using testing::AudioWorldTest;
using testing::EncodeMp3;
using testing::EncodeOgg;
using testing::LinkedLame;
using testing::Tone;
using testing::WavBytes;
using testing::WavEncoding;

constexpr int kClipRate = 44100;
constexpr double kLongSeconds = AudioClip::kStreamSeconds + 4;

std::vector<float> LongTone(int channels) {
  return Tone(kClipRate, channels, static_cast<int64_t>(kLongSeconds * kClipRate));
}

// A long clip in each format the game reads.
struct FormatCase {
  std::string name;
  std::string extension;
  std::vector<uint8_t> file;
};
std::vector<FormatCase> LongFileOfEachFormat() {
  const std::vector<float> mono = LongTone(1);
  return {
      {"WAV", ".wav", WavBytes({WavEncoding::Pcm16, 1, kClipRate}, mono)},
      {"Ogg", ".ogg", EncodeOgg(kClipRate, 2, LongTone(2))},
      {"MP3", ".mp3", EncodeMp3(LinkedLame(), kClipRate, 1, mono)},
  };
}

class AudioStreamTest : public AudioWorldTest {
 protected:
  // What the device captures while `script` drives a source of `clip` frame by frame, from its Play on.
  std::vector<float> Record(AudioClip* clip, const std::function<void(AudioSource&, int frame)>& script,
                            int frames) {
    UseDevice();
    AudioSource* source = MakeSource(clip);
    source->Play();
    for (int frame = 0; frame < frames; ++frame) {
      script(*source, frame);
      Step();
    }
    std::vector<float> captured = device_->Captured();
    DestroyImmediate(source->GetGameObject());
    return captured;
  }
  // The same file as a clip kept decoded whole.
  AudioClip* Decoded(const std::vector<uint8_t>& file) {
    auto buffer = DecodeAudio(file);
    EXPECT_TRUE(buffer.Ok()) << buffer.ErrorMessage();
    return Keep(std::make_unique<AudioClip>("decoded", std::move(buffer).Value()));
  }
  AudioClip* Streamed(const std::vector<uint8_t>& file) {
    auto clip = AudioClip::FromBytes("streamed", file);
    EXPECT_TRUE(clip.Ok()) << clip.ErrorMessage();
    EXPECT_TRUE(clip.Value()->IsStreamed());
    return Keep(std::move(clip).Value());
  }
  // A clip of a file on disk, read as it plays.
  AudioClip* StreamedFromFile(const std::filesystem::path& path) {
    auto clip = AudioClip::FromFile(path);
    EXPECT_TRUE(clip.Ok()) << clip.ErrorMessage();
    if (!clip.Ok()) return nullptr;
    EXPECT_TRUE(clip.Value()->IsStreamed());
    EXPECT_EQ(clip.Value()->HeldFileBytes(), 0u);
    return Keep(std::move(clip).Value());
  }
  // Plays `clip` from its start until it stops (at most `limit` frames); `atFrame` runs before each step.
  // The clip time last seen playing.
  float PlayUntilStopped(AudioClip* clip, int limit, const std::function<void(int frame)>& atFrame = {}) {
    UseDevice();
    AudioSource* source = MakeSource(clip);
    source->Play();
    float last = 0;
    for (int frame = 0; frame < limit && source->IsPlaying(); ++frame) {
      if (atFrame) atFrame(frame);
      last = source->Time();
      Step();
    }
    EXPECT_FALSE(source->IsPlaying());
    error_ = source->TakePlaybackError();
    return last;
  }

  std::string error_;  // of the last PlayUntilStopped
};

bool Same(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  size_t differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  EXPECT_EQ(differ, 0u) << "of " << a.size() << " samples";
  return differ == 0;
}

// A long clip streams and a short one stays decoded, with the same rate, channels and length either way.
TEST_F(AudioStreamTest, LongClipsStreamAndShortOnesStayDecoded) {
  const std::vector<uint8_t> longFile = EncodeOgg(kClipRate, 2, LongTone(2));
  const std::vector<uint8_t> shortFile = EncodeOgg(kClipRate, 2, Tone(kClipRate, 2, kClipRate * 2));
  auto streamed = AudioClip::FromBytes("long", longFile);
  auto decoded = AudioClip::FromBytes("short", shortFile);
  ASSERT_TRUE(streamed.Ok() && decoded.Ok());
  EXPECT_TRUE(streamed.Value()->IsStreamed());
  EXPECT_EQ(streamed.Value()->Buffer(), nullptr) << "no decoded copy of a streamed clip";
  EXPECT_FALSE(decoded.Value()->IsStreamed());
  const auto whole = DecodeAudio(longFile);
  ASSERT_TRUE(whole.Ok());
  EXPECT_EQ(streamed.Value()->Samples(), whole->Frames());
  EXPECT_EQ(streamed.Value()->Frequency(), kClipRate);
  EXPECT_EQ(streamed.Value()->Channels(), 2);

  // GetData decodes the asked range of a streamed clip.
  std::vector<float> part(2 * 300), expected(2 * 300);
  ASSERT_TRUE(streamed.Value()->GetData(part, kClipRate * 21));
  std::copy_n(whole->samples.begin() + 2 * kClipRate * 21, expected.size(), expected.begin());
  EXPECT_EQ(part, expected);
  EXPECT_FALSE(streamed.Value()->GetData(part, streamed.Value()->Samples() - 10)) << "past the end";
}

// Streamed and decoded, the same file sounds sample for sample the same on the device: played through,
// seeked while playing (forward and back), paused and resumed, sped up, and looped over its end.
TEST_F(AudioStreamTest, StreamedAndDecodedClipsGiveTheSameSamples) {
  const std::vector<FormatCase> files = LongFileOfEachFormat();
  struct Script {
    std::string name;
    std::function<void(AudioSource&, int)> step;
    int frames;
  };
  const std::vector<Script> scripts = {
      {"through", [](AudioSource&, int) {}, 90},
      {"seeks",
       [](AudioSource& source, int frame) {
         if (frame == 20) source.SetTime(15.25f);
         if (frame == 50) source.SetTime(3.5f);
       },
       80},
      {"pause and pitch",
       [](AudioSource& source, int frame) {
         if (frame == 15) source.Pause();
         if (frame == 25) source.UnPause();
         if (frame == 40) source.SetPitch(1.5f);
       },
       70},
      {"loop over the end",
       [](AudioSource& source, int frame) {
         if (frame == 0) {
           source.SetLoop(true);
           source.SetTime(static_cast<float>(kLongSeconds) - 0.4f);
         }
       },
       60},
  };
  for (const FormatCase& file : files) {
    AudioClip* streamed = Streamed(file.file);
    AudioClip* decoded = Decoded(file.file);
    for (const Script& script : scripts) {
      SCOPED_TRACE(file.name + ", " + script.name);
      const std::vector<float> fromStream = Record(streamed, script.step, script.frames);
      const std::vector<float> fromBuffer = Record(decoded, script.step, script.frames);
      ASSERT_EQ(fromStream.size(), fromBuffer.size());
      size_t differ = 0;
      for (size_t i = 0; i < fromStream.size(); ++i) differ += fromStream[i] != fromBuffer[i];
      EXPECT_EQ(differ, 0u) << "of " << fromStream.size() << " samples";
      double energy = 0;
      for (float sample : fromStream) energy += sample * sample;
      EXPECT_GT(energy, 100) << "it played";
    }
  }
}

// A seek lands on its very frame: a ramp whose samples name their frame, at the mixer's rate.
TEST_F(AudioStreamTest, ASeekLandsOnTheSameSampleAsInTheDecodedClip) {
  const auto frames = static_cast<int64_t>(kLongSeconds * kRate);
  std::vector<float> ramp(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i) ramp[i] = static_cast<float>((i + 1) / testing::kRampScale);
  AudioClip* streamed = Streamed(WavBytes({WavEncoding::Float32, 1, kRate}, ramp));
  UseDevice();
  AudioSource* source = MakeSource(streamed);
  source->Play();
  Step(10);
  source->SetTimeSamples(700000);
  for (int i = 0; i < 12 && source->TimeSamples() == 700000; ++i) Step();
  const std::vector<float>& captured = device_->Captured();
  // The first sample of the new position in the capture, and what follows it.
  size_t at = 0;
  while (at < captured.size() && std::lround(testing::RampFrame(captured[at])) != 700000) at += 2;
  ASSERT_LT(at, captured.size()) << "frame 700000 was never played";
  ASSERT_GT(captured.size(), at + 2 * 2000);
  for (int k = 0; k < 2000; ++k)
    ASSERT_EQ(std::lround(testing::RampFrame(captured[at + 2 * k])), 700000 + k) << k;
  // The song clock reads what is heard.
  Step(5);
  const std::optional<double> heard = HeardRampFrame(1.0);
  ASSERT_TRUE(heard.has_value());
  EXPECT_NEAR(*heard, source->TimeSamples(), 1.0);
}

// The mixer's blocks may start a rounding before the frame the last block read up to (a clip at 44.1 kHz
// on a 48 kHz mixer lands on whole frames every few blocks). That frame is still in the lap being read: it
// comes at once, and reading up to it again does not throw the ring a lap ahead.
TEST_F(AudioStreamTest, AFrameJustBehindTheLastReadOneIsServedFromTheLapBeingRead) {
  const auto frames = static_cast<int64_t>(kLongSeconds * kClipRate);
  std::vector<float> ramp(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i) ramp[i] = static_cast<float>((i + 1) / testing::kRampScale);
  AudioClip* clip = Streamed(WavBytes({WavEncoding::Float32, 1, kClipRate}, ramp));
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    const std::shared_ptr<AudioStream> stream = AudioStream::Start(clip->Encoded(), 0, loop);
    const auto frameAt = [&](int64_t frame) -> int64_t {
      const float* sample = stream->FrameAt(frame, true);
      return sample ? std::lround(testing::RampFrame(*sample)) : -1;
    };
    // Many rings' worth (over the seam into the second lap when looping), each block starting a frame
    // before where the last one read up to.
    const int64_t end = loop ? frames + 3 * kClipRate : frames;
    for (int64_t order = 5000; order < end; order += 1000) {
      const int64_t frame = order % frames;
      const int64_t before = (order - 1) % frames;
      ASSERT_EQ(frameAt(frame), frame);
      stream->ReadUpTo(frame);
      ASSERT_EQ(frameAt(before), before);
      stream->ReadUpTo(before);
    }
  }
}

// Corrupt data midway: the clip loads (its pages are whole), plays to the damage, then the source stops
// with the error logged and kept, and nothing after it is heard.
TEST_F(AudioStreamTest, ADecodeErrorMidStreamEndsTheClipWithTheError) {
  const std::vector<uint8_t> file = testing::DamagedMidway(EncodeOgg(kClipRate, 1, LongTone(1)));
  ASSERT_FALSE(DecodeAudio(file).Ok()) << "a whole decode refuses it";

  LogCapture log;
  AudioClip* clip = Streamed(file);
  UseDevice();
  AudioSource* source = MakeSource(clip);
  source->Play();
  float last = 0;
  int frames = 0;
  for (; frames < 60 * 30 && source->IsPlaying(); ++frames) {
    last = source->Time();
    Step();
  }
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_GT(last, 5.0f) << "it played up to the damage";
  EXPECT_LT(last, kLongSeconds - 5) << "and stopped there, not at the end";
  const std::string error = source->TakePlaybackError();
  EXPECT_NE(error.find("Ogg Vorbis"), std::string::npos) << error;
  EXPECT_TRUE(source->TakePlaybackError().empty()) << "once";
  EXPECT_TRUE(log.Contains("stopped before the end of 'streamed'", LogLevel::kError));

  // Playing again starts afresh and fails the same way, without a stale error in between.
  source->Play();
  Step();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(source->TakePlaybackError().empty());
}

// A long clip read from a file on disk (by FromFile, LoadFileAsync or the assets folder) holds none of
// its bytes, yet sounds sample for sample as the file decoded whole, played through and seeked; a clip of
// bytes with no file holds them.
TEST_F(AudioStreamTest, AClipOfAFileOnDiskStreamsFromItWithoutHoldingIt) {
  testing::TempFolder temp;
  const auto seeks = [](AudioSource& source, int frame) {
    if (frame == 20) source.SetTime(15.25f);
    if (frame == 50) source.SetTime(3.5f);
  };
  ASSERT_TRUE(Files::CreateDirectories(temp / "Audio", temp).Ok());
  Resources::SetRoot(temp.Path());
  AudioClip::RegisterResourceLoader();
  for (const FormatCase& file : LongFileOfEachFormat()) {
    SCOPED_TRACE(file.name);
    const std::filesystem::path path = temp / "Audio" / ("song" + file.extension);
    ASSERT_TRUE(Files::WriteAllBytes(path, file.file, path.parent_path()).Ok());
    EXPECT_EQ(Streamed(file.file)->HeldFileBytes(), file.file.size()) << "bytes with no file are held";

    AudioClip* fromFile = StreamedFromFile(path);
    ASSERT_NE(fromFile, nullptr);
    std::shared_ptr<AudioClipDecode> decode = AudioClip::LoadFileAsync(path);
    for (int i = 0; i < 20000 && !decode->IsDone(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto loaded = decode->TakeClip();
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
    EXPECT_TRUE(loaded.Value()->IsStreamed());
    EXPECT_EQ(loaded.Value()->HeldFileBytes(), 0u);
    AudioClip* fromAsync = Keep(std::move(loaded).Value());
    Ref<AudioClip> asset = Resources::Load<AudioClip>("Audio/song" + file.extension);
    ASSERT_TRUE(asset);
    EXPECT_TRUE(asset->IsStreamed());
    EXPECT_EQ(asset->HeldFileBytes(), 0u);

    AudioClip* decoded = Decoded(file.file);
    EXPECT_EQ(fromFile->Samples(), decoded->Samples());
    const std::vector<float> through = Record(
        decoded, [](AudioSource&, int) {}, 90);
    const std::vector<float> seeked = Record(decoded, seeks, 80);
    for (AudioClip* clip : {fromFile, fromAsync, asset.Get()}) {
      EXPECT_TRUE(Same(Record(
                           clip, [](AudioSource&, int) {}, 90),
                       through))
          << "played through";
      EXPECT_TRUE(Same(Record(clip, seeks, 80), seeked)) << "seeked";
    }
  }
  Resources::SetRoot({});
}

// A file changed or gone since its clip was opened is not played as if it were the same: the playback
// ends with the error logged and kept, before the end (at once when the change is seen as the stream
// opens, at the cut when the file is cut shorter while it plays).
TEST_F(AudioStreamTest, AFileChangedOrGoneSinceItsClipOpenedEndsThePlaybackWithTheError) {
  testing::TempFolder temp;
  const std::vector<uint8_t> file = EncodeOgg(kClipRate, 1, LongTone(1));
  const auto cut = [&](const std::filesystem::path& path) {
    std::filesystem::resize_file(path, file.size() * 6 / 10);
  };
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> change;
    bool whilePlaying;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"cut short", cut, false, "changed since it was first read"},
      {"replaced by one of its size",
       [&](const std::filesystem::path& path) {
         std::vector<uint8_t> other = file;
         other[other.size() / 2] ^= 0x10;
         ASSERT_TRUE(Files::WriteAllBytes(path, other, path.parent_path()).Ok());
       },
       false, "changed since it was first read"},
      {"gone", [](const std::filesystem::path& path) { std::filesystem::remove(path); }, false,
       "No such file"},
      {"cut while playing", cut, true, "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = temp / (c.name + ".ogg");
    ASSERT_TRUE(Files::WriteAllBytes(path, file, path.parent_path()).Ok());
    AudioClip* clip = StreamedFromFile(path);
    ASSERT_NE(clip, nullptr);
    if (!c.whilePlaying) c.change(path);
    LogCapture log;
    const float last = PlayUntilStopped(clip, 60 * 30, [&](int frame) {
      if (c.whilePlaying && frame == 60) c.change(path);
    });
    EXPECT_NE(error_.find(c.error), std::string::npos) << error_;
    EXPECT_NE(error_.find(path.string()), std::string::npos) << error_;
    EXPECT_TRUE(log.Contains("stopped before the end of '" + c.name + "'", LogLevel::kError));
    if (c.whilePlaying) {
      EXPECT_GT(last, 5.0f) << "it played up to the cut";
      EXPECT_LT(last, kLongSeconds - 5) << "and stopped there, not at the end";
    } else {
      EXPECT_LT(last, 0.5f) << "nothing of another file is played";
    }
  }
}

}  // namespace
}  // namespace engine
