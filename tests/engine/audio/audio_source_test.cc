/*
 * Plays AudioSource components in a small world and checks both what they report (time, playing or
 * not) and what reaches the capturing device. Each test sets up clips and sources, calls the
 * transport, then uses Step to run frames of 1/60 s, during which the mixer renders and the device
 * records. Time and IsPlaying answer right after a call, while heard samples are read only after a
 * Step. Constant clips make gains readable from the captured values, and ramp clips tell which
 * clip frame was heard.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_settings.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_world_test.h"

namespace engine {
namespace {

// Every test runs with the device already in use, as SetUp turns it on before the body creates a
// source.
class AudioSourceTest : public testing::AudioWorldTest {
 protected:
  void SetUp() override { UseDevice(); }

  // A clip holding the same frame throughout.
  AudioClip* Constant(const char* name, double seconds, std::vector<float> frame) {
    // The frame's size sets the channel count: {0.25f, 0} gives a stereo clip with a silent right
    // side, {0.5f} a mono one.
    const int channels = static_cast<int>(frame.size());
    std::vector<float> samples;
    for (int64_t i = 0; i < std::llround(seconds * kRate); ++i)
      samples.insert(samples.end(), frame.begin(), frame.end());
    return Keep(AudioClip::Create(name, channels, kRate, std::move(samples)));
  }
  AudioClip* Ramp(const char* name, double seconds) {
    return Keep(testing::RampClip(name, kRate, std::llround(seconds * kRate)));
  }
  // Counts mixer voices, not sources: a source can have one for its clip and more for its
  // one-shots, and one that has stopped has none left after the next Step.
  size_t Voices() { return AudioSystem::Current().Mixer().VoiceCount(); }
};

TEST_F(AudioSourceTest, ANewSourcePlaysOnlyWhenAskedOrOnAwake) {
  AudioClip* clip = Ramp("tone", 2);
  // Components added during a composition wake when it ends, so the clip and the playOnAwake flag
  // set in between are in place by then. Without it the eager source would wake with no clip, like
  // the late one.
  world_->BeginComposition();
  auto* quiet = GameObject::Create("quiet")->AddComponent<AudioSource>();
  quiet->SetClip(clip);
  quiet->SetPlayOnAwake(false);
  auto* eager = GameObject::Create("eager")->AddComponent<AudioSource>();
  eager->SetClip(clip);
  world_->EndComposition();
  auto* late = GameObject::Create("late")->AddComponent<AudioSource>();  // awake before it has a clip
  late->SetClip(clip);

  EXPECT_FALSE(quiet->IsPlaying());
  EXPECT_TRUE(eager->IsPlaying()) << "composed with a clip and playOnAwake";
  EXPECT_FALSE(late->IsPlaying());

  Step(30);
  EXPECT_GT(eager->Time(), 0.0f);
  eager->GetGameObject()->SetActive(false);
  EXPECT_FALSE(eager->IsPlaying()) << "deactivating stops";
  EXPECT_EQ(eager->Time(), 0.0f);
  eager->GetGameObject()->SetActive(true);
  EXPECT_TRUE(eager->IsPlaying()) << "and waking again plays from the start";
  EXPECT_EQ(eager->Time(), 0.0f);
}

TEST_F(AudioSourceTest, TransportCallsFollowTheUsualRules) {
  AudioClip* clip = Ramp("song", 10);
  AudioSource* source = MakeSource(clip);
  source->Pause();
  source->UnPause();
  EXPECT_FALSE(source->IsPlaying()) << "nothing to pause or resume";

  source->SetTime(2.0f);
  EXPECT_EQ(source->Time(), 2.0f);
  source->Play();
  EXPECT_EQ(source->Time(), 2.0f) << "a stopped source starts where its time was set";
  Step(30);
  EXPECT_GT(source->Time(), 2.0f);
  // UnPause on a source that is already playing changes nothing.
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());

  source->Play();
  EXPECT_EQ(source->Time(), 0.0f) << "Play on a playing source restarts it";
  Step(30);
  source->Pause();
  // No Step runs between this reading and the one after Play, so the two times can be compared
  // exactly.
  const float paused = source->Time();
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Time(), paused) << "Play on a paused source resumes it";

  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0.0f);
  Step();
  EXPECT_EQ(Voices(), 0u);

  source->SetTime(100);
  EXPECT_EQ(source->Time(), 10.0f) << "kept within the clip";
  source->SetTimeSamples(kRate / 2);
  EXPECT_EQ(source->TimeSamples(), kRate / 2);
  EXPECT_EQ(source->Time(), 0.5f);

  source->Play();
  Step(5);
  AudioClip* other = Ramp("other", 1);
  source->SetClip(other);
  EXPECT_FALSE(source->IsPlaying()) << "another clip stops the source";
  EXPECT_EQ(source->Clip().Get(), other);
  EXPECT_EQ(source->Time(), 0.0f);

  // Pitch is held between 0 and kMaxPitch: 9 passes unchanged, 1000 comes down to the maximum, and
  // -1 becomes 0, so a source never plays backwards.
  source->SetPitch(9);
  EXPECT_EQ(source->Pitch(), 9.0f) << "an instrument far above its root key";
  source->SetPitch(1000);
  EXPECT_EQ(source->Pitch(), AudioSource::kMaxPitch);
  source->SetPitch(-1);
  EXPECT_EQ(source->Pitch(), 0.0f);
  source->SetVolume(2);
  EXPECT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioSourceTest, AClipThatEndsStopsItsSourceUnlessItLoops) {
  AudioClip* clip = Ramp("blip", 0.25);
  AudioSource* once = MakeSource(clip, "once");
  AudioSource* looping = MakeSource(clip, "looping");
  looping->SetLoop(true);
  once->Play();
  looping->Play();
  // Sixty steps are one second, four times the clip's length: the single play is long over and the
  // loop has wrapped several times.
  Step(60);

  EXPECT_FALSE(once->IsPlaying());
  EXPECT_EQ(once->Time(), 0.0f);
  ASSERT_TRUE(looping->IsPlaying());
  EXPECT_LT(looping->Time(), 0.25f);
  // The heard frame divided by the rate is a time in seconds, which ties the source's clock to the
  // sound itself.
  const auto heard = HeardRampFrame(1.0);
  ASSERT_TRUE(heard.has_value());
  EXPECT_NEAR(looping->Time(), *heard / kRate, 0.001) << "a loop's time wraps with its sound";

  looping->SetLoop(false);  // the pass under way still plays out
  // At most 0.25 s of the pass is left, and 30 steps cover 0.5 s.
  Step(30);
  EXPECT_FALSE(looping->IsPlaying());
  Step();
  EXPECT_EQ(Voices(), 0u);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
  // The music sounds only on the left and the shot only on the right, so each side of the heard
  // frame shows one of them alone.
  AudioClip* music = Constant("music", 3, {0.25f, 0});
  AudioClip* shot = Constant("shot", 0.5, {0, 0.5f});
  AudioSource* source = MakeSource(music, "music");
  source->Play();
  Step(10);
  source->PlayOneShot(shot, 0.5f);
  AudioSource* effects = MakeSource(nullptr, "effects");
  effects->PlayOneShot(shot);
  Step(10);
  ASSERT_TRUE(HeardFrame().has_value());
  EXPECT_FLOAT_EQ(HeardFrame()->first, 0.25f);
  // The first shot is scaled by its own volume, 0.5 * 0.5 = 0.25, and the one from the other
  // source adds 0.5, giving 0.75. Both last 30 steps and are still sounding after 10.
  EXPECT_FLOAT_EQ(HeardFrame()->second, 0.5f * 0.5f + 0.5f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(effects->IsPlaying()) << "one-shots do not count as playing";

  source->Stop();
  effects->Stop();
  Step(10);
  EXPECT_EQ(*HeardFrame(), std::make_pair(0.0f, 0.0f)) << "Stop ends the one-shots too";
  EXPECT_EQ(Voices(), 0u);

  effects->PlayOneShot(shot);
  Step(5);
  EXPECT_EQ(Voices(), 1u);
  // The shot lasts 0.5 s, so a full second is enough for its voice to run out and be dropped.
  Step(60);
  EXPECT_EQ(Voices(), 0u) << "a one-shot leaves once played";
}

TEST_F(AudioSourceTest, VolumeAndMuteScaleTheSoundButNotTheTime) {
  AudioSource* source = MakeSource(Constant("hum", 5, {0.5f}));
  source->SetVolume(0.5f);
  source->Play();
  Step(10);
  EXPECT_FLOAT_EQ(HeardFrame()->first, 0.25f);
  EXPECT_FLOAT_EQ(HeardFrame()->second, 0.25f) << "mono plays on both channels";

  source->SetMute(true);
  // Read without a Step since the mute, so the difference below covers just the ten muted frames,
  // 10 / 60 s.
  const float before = source->Time();
  Step(10);
  EXPECT_EQ(HeardFrame()->first, 0.0f);
  EXPECT_NEAR(source->Time() - before, 10 / 60.0, 0.001) << "a muted source moves on";

  source->SetMute(false);
  source->SetVolume(1);
  AudioSystem::Current().SetMasterVolume(0.5f);
  Step(10);
  // The clip's 0.5 times the source's 1 times the master's 0.5.
  EXPECT_FLOAT_EQ(HeardFrame()->first, 0.25f);
}

TEST_F(AudioSourceTest, AScheduledEndStopsTheClipOnThatDspSample) {
  AudioSource* source = MakeSource(Ramp("song", 5));
  source->Play();
  Step(10);
  // The end lies 0.25 s ahead, 15 steps, well inside the 40 that follow.
  const double end = AudioSettings::DspTime() + 0.25;
  source->SetScheduledEndTime(end);
  Step(40);
  EXPECT_FALSE(source->IsPlaying());
  const auto& captured = device_->Captured();
  // The end time counts from the start of the DSP clock and the capture from CaptureStart, so the
  // difference is the end's frame in the capture. The captured floats are stereo pairs, hence the
  // index 2 * last.
  const int64_t last = std::llround(end * kRate) - device_->CaptureStart();
  ASSERT_LT(2 * last, static_cast<int64_t>(captured.size()));
  // A ramp never holds zero, so a positive value proves that the clip still sounded on the sample
  // before the end; the end sample itself is already silent.
  EXPECT_GT(captured[2 * (last - 1)], 0.0f);
  EXPECT_EQ(captured[2 * last], 0.0f);
}

TEST_F(AudioSourceTest, UnloadingKeepsVoicesPlayingAndDestroyingSilencesAtOnce) {
  AudioClip* clip = Ramp("song", 5);
  AudioSource* source = MakeSource(clip);
  source->Play();
  Step(10);
  clip->UnloadAudioData();
  Step(10);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(HeardRampFrame(1.0).has_value()) << "the voice keeps its samples";
  source->Stop();
  {
    LogCapture log;
    // With its data unloaded the clip cannot start a new voice: Play leaves the source stopped and
    // logs a warning.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("unloaded", LogLevel::kWarning));
  }

  AudioClip* other = Ramp("other", 5);
  AudioSource* doomed = MakeSource(other, "doomed");
  doomed->Play();
  doomed->PlayOneShot(other);
  Step();
  EXPECT_EQ(Voices(), 2u);
  // The voices are counted with no Step in between: destroying the object must take both the
  // clip's voice and the one-shot's out of the mixer at once.
  DestroyImmediate(doomed->GetGameObject());
  EXPECT_EQ(Voices(), 0u);
}

TEST_F(AudioSourceTest, CopiesTakeTheSettingsAndDataCanCallTheTransport) {
  AudioSource* source = MakeSource(Ramp("song", 5));
  source->SetVolume(0.25f);
  source->SetPitch(1.5f);
  source->SetLoop(true);
  source->SetMute(true);
  // The original is playing when it is copied, which gives the check that playback is not copied
  // something to catch.
  source->Play();
  Step(5);
  AudioSource* copy = Instantiate(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Clip(), source->Clip());
  EXPECT_EQ(copy->Volume(), 0.25f);
  EXPECT_EQ(copy->Pitch(), 1.5f);
  EXPECT_TRUE(copy->Loop());
  EXPECT_TRUE(copy->Mute());
  EXPECT_FALSE(copy->PlayOnAwake());
  EXPECT_FALSE(copy->IsPlaying()) << "a copy does not take over the playback";

  const ComponentType& type = ComponentType::Of<AudioSource>();
  for (const char* field : {"clip", "volume", "pitch", "loop", "mute", "playOnAwake"})
    EXPECT_NE(type.FindField(field), nullptr) << field;
  // Operations are looked up by name and argument kind, and one that takes nothing is still
  // invoked with an empty Argument.
  type.FindOperation("Play", ArgumentKind::None)->invoke(*copy, Argument());
  EXPECT_TRUE(copy->IsPlaying());
  type.FindOperation("Pause", ArgumentKind::None)->invoke(*copy, Argument());
  EXPECT_FALSE(copy->IsPlaying());
}

}  // namespace
}  // namespace engine
