/*
 * Builds audio files in memory, or in a temporary folder, and checks the three ways to an
 * AudioClip: at once from bytes or a file, by name through Resources, and on a worker through
 * AudioClipDecode. The first two give a result straight away, while the worker's has to be polled
 * until done and then taken. Sample counts and offsets are per channel, but the raw data is
 * interleaved floats.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio_clip_decode.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/audio/linked_lame.h"
#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

using testing::Tone;
using testing::WavBytes;
using testing::WavEncoding;

// Makes a 32-bit float WAV of the given length. Rounding, not truncating, keeps a product that
// lands just below a whole number from losing a frame.
std::vector<uint8_t> Wav(int frequency, int channels, double seconds) {
  return WavBytes({WavEncoding::Float32, channels, frequency},
                  Tone(frequency, channels, std::llround(seconds * frequency)));
}

// Polls as the frame loop would, with a generous bound so a broken worker fails instead of hanging.
void WaitUntilDone(const AudioClipDecode& decode) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!decode.IsDone() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // ASSERT_TRUE returns from the function it stands in, so this helper must return void. On a
  // timeout the test is marked failed and control goes back to the caller.
  ASSERT_TRUE(decode.IsDone());
}

TEST(AudioClipTest, ClipsKnowTheirFormatAndHandOutTheirSamples) {
  const std::vector<float> tone = Tone(22050, 2, 11025);
  auto clip = AudioClip::FromBytes("tone", WavBytes({WavEncoding::Float32, 2, 22050}, tone));
  ASSERT_TRUE(clip.Ok()) << clip.ErrorMessage();
  AudioClip& c = *clip.Value();
  EXPECT_EQ(c.Name(), "tone");
  EXPECT_EQ(c.Frequency(), 22050);
  EXPECT_EQ(c.Channels(), 2);
  EXPECT_EQ(c.Samples(), 11025);
  EXPECT_FLOAT_EQ(c.Length(), 0.5f);
  EXPECT_EQ(c.LoadState(), AudioClipLoadState::Loaded);

  std::vector<float> part(8);
  ASSERT_TRUE(c.GetData(part, 100));
  // The offset counts frames and the span counts floats. With two channels, frame 100 starts at
  // float 200 and the 8 floats cover 4 frames.
  EXPECT_EQ(part, std::vector<float>(tone.begin() + 200, tone.begin() + 208));
  // Of 11025 frames only one is left from 11024, and the span wants 4. The read is refused instead
  // of being filled in part.
  EXPECT_FALSE(c.GetData(part, 11024)) << "runs past the end";

  c.UnloadAudioData();
  EXPECT_EQ(c.LoadState(), AudioClipLoadState::Unloaded);
  EXPECT_EQ(c.Buffer(), nullptr);
  EXPECT_FLOAT_EQ(c.Length(), 0.5f) << "the format stays known";
  EXPECT_FALSE(c.GetData(part, 0));
}

TEST(AudioClipTest, FilesThatAreMissingOrBrokenGiveAnError) {
  testing::TempFolder folder;
  ASSERT_TRUE(Files::WriteAllBytes(folder / "good.wav", Wav(8000, 1, 0.1), folder).Ok());
  std::vector<uint8_t> cut = Wav(8000, 1, 0.1);
  // The header still states the full data size, so the missing 10 bytes show up as truncation.
  cut.resize(cut.size() - 10);
  ASSERT_TRUE(Files::WriteAllBytes(folder / "cut.wav", cut, folder).Ok());

  auto good = AudioClip::FromFile(folder / "good.wav");
  ASSERT_TRUE(good.Ok()) << good.ErrorMessage();
  // The clip takes its name from the file name without folder or extension.
  EXPECT_EQ(good.Value()->Name(), "good");
  EXPECT_EQ(good.Value()->Samples(), 800);

  auto missing = AudioClip::FromFile(folder / "missing.ogg");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.ErrorMessage().find("missing.ogg"), std::string::npos) << missing.ErrorMessage();
  auto broken = AudioClip::FromFile(folder / "cut.wav");
  ASSERT_FALSE(broken.Ok());
  EXPECT_NE(broken.ErrorMessage().find("cut.wav"), std::string::npos) << broken.ErrorMessage();
  EXPECT_NE(broken.ErrorMessage().find("truncated"), std::string::npos) << broken.ErrorMessage();
}

TEST(AudioClipTest, ResourcesLoadClipsByName) {
  testing::TempFolder root;
  ASSERT_TRUE(Files::CreateDirectories(root / "Audio", root).Ok());
  const std::vector<float> tone = Tone(44100, 1, 4410);
  ASSERT_TRUE(Files::WriteAllBytes(root / "Audio/beep.wav", Wav(44100, 1, 0.1), root).Ok());
  ASSERT_TRUE(Files::WriteAllBytes(root / "Audio/tune.ogg", testing::EncodeOgg(44100, 1, tone), root).Ok());
  ASSERT_TRUE(Files::WriteAllBytes(root / "Audio/song.mp3",
                                   testing::EncodeMp3(testing::LinkedLame(), 44100, 1, tone), root)
                  .Ok());
  // This file holds an 8000 Hz WAV while its .ogg twin holds the 44100 Hz tone. The frequency and
  // length checks in the loop therefore prove that the .ogg is picked when both exist.
  ASSERT_TRUE(
      Files::WriteAllBytes(root / "Audio/both.mp3", Wav(8000, 1, 0.1), root).Ok());  // not what it says
  ASSERT_TRUE(Files::WriteAllBytes(root / "Audio/both.ogg", testing::EncodeOgg(44100, 1, tone), root).Ok());
  ASSERT_TRUE(Files::WriteAllText(root / "Audio/broken.ogg", "not audio", root).Ok());
  Resources::SetRoot(root.Path());
  AudioClip::RegisterResourceLoader();

  for (const char* path : {"Audio/beep", "Audio/tune", "Audio/song", "Audio/both"}) {
    Ref<AudioClip> clip = Resources::Load<AudioClip>(path);
    ASSERT_TRUE(clip) << path;
    EXPECT_EQ(clip->Frequency(), 44100) << path;
    EXPECT_EQ(clip->Samples(), 4410) << path;
    // The first reference is still held here, so the second load must hand back the same clip and
    // not decode the file again.
    EXPECT_EQ(Resources::Load<AudioClip>(path), clip) << "loaded once";
  }
  {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<AudioClip>("Audio/broken"));
    // The second load fails too but adds no line to the log, so a failure is remembered and not
    // reported on every request.
    EXPECT_FALSE(Resources::Load<AudioClip>("Audio/broken"));
    EXPECT_TRUE(log.Contains("broken.ogg", LogLevel::kWarning));
    EXPECT_TRUE(log.Contains("not a WAV, Ogg Vorbis or MP3", LogLevel::kWarning));
    EXPECT_EQ(log.Lines().size(), 1u) << "reported once";
  }
  // Puts the shared root back before the temporary folder is removed.
  Resources::SetRoot({});
}

TEST(AudioClipTest, LongSongsDecodeOnAWorkerAndHandOverOnce) {
  auto decode = AudioClip::DecodeAsync("song", testing::EncodeOgg(44100, 2, Tone(44100, 2, 44100 * 10)));
  WaitUntilDone(*decode);
  EXPECT_EQ(decode->Progress(), 1.0f);
  EXPECT_EQ(decode->LoadState(), AudioClipLoadState::Loaded);
  auto clip = decode->TakeClip();
  ASSERT_TRUE(clip.Ok()) << clip.ErrorMessage();
  EXPECT_EQ(clip.Value()->Name(), "song");
  EXPECT_EQ(clip.Value()->Samples(), 44100 * 10);
  // Taking the clip moves it out and leaves the operation empty, so its state falls back to
  // Unloaded and a second take gives an error, not an empty clip.
  EXPECT_EQ(decode->LoadState(), AudioClipLoadState::Unloaded);
  EXPECT_FALSE(decode->TakeClip().Ok()) << "taken once";

  // The bytes match no known format. A failure on the worker reaches the caller through the state
  // and message, and TakeClip then returns an error as well.
  auto failed = AudioClip::DecodeAsync("noise", std::vector<uint8_t>(5000, 0x42));
  WaitUntilDone(*failed);
  EXPECT_EQ(failed->LoadState(), AudioClipLoadState::Failed);
  EXPECT_FALSE(failed->ErrorMessage().empty());
  EXPECT_FALSE(failed->TakeClip().Ok());

  // A missing file is no error at the call itself: an operation still comes back and fails once
  // polled.
  auto missing = AudioClip::LoadFileAsync("/nonexistent/song.mp3");
  WaitUntilDone(*missing);
  EXPECT_EQ(missing->LoadState(), AudioClipLoadState::Failed);
  EXPECT_NE(missing->ErrorMessage().find("song.mp3"), std::string::npos) << missing->ErrorMessage();

  // Dropped while it runs: the worker gives up and the operation goes without leaking it.
  auto dropped = AudioClip::DecodeAsync("long", Wav(48000, 2, 30));
  // The check here is that destroying an unfinished operation returns without a crash or a hang.
  dropped.reset();
}

}  // namespace
}  // namespace engine
