#include "engine/audio/audio_system.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/audio/audio_settings.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_world_test.h"

namespace engine {
namespace {

using AudioSystemTest = testing::AudioWorldTest;

TEST_F(AudioSystemTest, ADeviceChangeStopsEverySourceAndRaisesTheEvent) {
  VirtualAudioDevice& device = UseDevice();
  AudioClip* clip = Keep(testing::RampClip("song", kRate, kRate * 10));
  AudioSource* playing = MakeSource(clip, "playing");
  AudioSource* paused = MakeSource(clip, "paused");
  AudioSource* effects = MakeSource(nullptr, "effects");
  playing->Play();
  paused->Play();
  Step(20);
  paused->Pause();
  effects->PlayOneShot(clip);
  Step();

  int calls = 0, removedCalls = 0, afterThrow = 0;
  bool changed = false;
  bool stoppedBeforeHandlers = false;
  AudioSettings::AddConfigurationChangedHandler([&](bool deviceWasChanged) {
    ++calls;
    changed = deviceWasChanged;
    stoppedBeforeHandlers = !playing->IsPlaying();
  });
  AudioSettings::AddConfigurationChangedHandler([](bool) { throw std::runtime_error("handler failed"); });
  AudioSettings::AddConfigurationChangedHandler([&](bool) { ++afterThrow; });
  const int removed = AudioSettings::AddConfigurationChangedHandler([&](bool) { ++removedCalls; });
  AudioSettings::RemoveConfigurationChangedHandler(removed);

  LogCapture log;
  device.SimulateDeviceChange();
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(stoppedBeforeHandlers);
  EXPECT_EQ(afterThrow, 1) << "a throwing handler does not stop the others";
  EXPECT_EQ(removedCalls, 0);
  EXPECT_TRUE(log.Contains("handler failed", LogLevel::kError));
  for (AudioSource* source : {playing, paused}) {
    EXPECT_FALSE(source->IsPlaying()) << source->ObjectName();
    EXPECT_EQ(source->Time(), 0.0f) << source->ObjectName();
  }
  paused->UnPause();
  EXPECT_FALSE(paused->IsPlaying()) << "a paused source was stopped, not left paused";
  EXPECT_EQ(AudioSystem::Current().Mixer().VoiceCount(), 0u) << "the one-shot ended too";

  // Playback starts afresh on the new output and keeps its time.
  playing->Play();
  Step(60);
  const auto heard = HeardRampFrame(1.0);
  ASSERT_TRUE(heard.has_value());
  EXPECT_NEAR(playing->Time(), *heard / kRate, 0.001);
}

TEST_F(AudioSystemTest, AnotherDeviceTakesOverTheMixerAndItsRate) {
  UseDevice();
  Step(30);
  const double dspBefore = AudioSettings::DspTime();
  int changes = 0;
  AudioSettings::AddConfigurationChangedHandler([&](bool) { ++changes; });

  VirtualAudioDevice::Config config;
  config.format = {44100, 512, 1024};
  config.capture = true;
  device_ = &AudioSystem::Current().UseVirtualDevice(config);
  EXPECT_EQ(changes, 1) << "putting in a device is a configuration change";
  EXPECT_EQ(AudioSettings::OutputSampleRate(), 44100);
  EXPECT_GE(AudioSettings::DspTime(), dspBefore * 48000 / 44100) << "the mixer's clock goes on";

  AudioSource* source = MakeSource(Keep(testing::RampClip("song", 22050, 22050 * 5)));
  source->Play();
  Step(60);
  const auto heard = HeardRampFrame(0.5);
  ASSERT_TRUE(heard.has_value());
  EXPECT_NEAR(source->Time(), *heard / 22050, 0.001) << "clips are resampled to the device's rate";
}

// Without a sound card the system keeps audio time on the frame clock, as a headless run does.
TEST_F(AudioSystemTest, ByDefaultAudioTimeFollowsTheFrameClock) {
  AudioSource* source = MakeSource(Keep(testing::RampClip("song", 44100, 44100 * 5)));
  source->Play();
  Step(120);
  const AudioDeviceFormat& format = AudioSystem::Current().Device().Format();
  const double latency = double(format.latencyFrames) / format.sampleRate;
  EXPECT_TRUE(AudioSystem::Current().Device().FollowsFrameClock());
  EXPECT_NEAR(source->Time(), 2.0 - latency, double(format.blockFrames) / format.sampleRate);
}

// SDL's own dummy driver stands in for a sound card: callbacks on SDL's thread, in real time.
class SdlAudioTest : public testing::AudioWorldTest {
 protected:
  void SetUp() override {
    if (const char* driver = getenv("SDL_AUDIODRIVER")) saved_ = driver;
  }
  void TearDown() override {
    AudioSystem::Current().UseVirtualDevice();  // closes the SDL device
    if (saved_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
  }

  // Real time passes for SDL's threads: frames are stepped, a little apart, until `done` holds or a
  // generous while has gone.
  template <class F>
  void StepUntil(F done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Step();
    }
  }

  // Asks for the card through `driver` and steps frames until the attempt is over; the call itself
  // leaves the device as it was.
  std::optional<Status> Open(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    AudioSystem& audio = AudioSystem::Current();
    const AudioDevice* before = &audio.Device();
    std::optional<Status> outcome;
    audio.OpenSdlDevice({}, [&outcome](const Status& status) { outcome = status; });
    EXPECT_EQ(&audio.Device(), before) << "the call waited for the card";
    StepUntil([&] { return outcome.has_value(); });
    return outcome;
  }

  std::string saved_;
};

TEST_F(SdlAudioTest, TheCardTakesOverWhileASourcePlaysOn) {
  UseDevice();
  AudioSource* source = MakeSource(Keep(testing::RampClip("song", 48000, 48000 * 10)));
  source->Play();
  Step(30);
  const float before = source->Time();
  ASSERT_GT(before, 0.0f);

  const std::optional<Status> opened = Open("dummy");
  ASSERT_TRUE(opened.has_value());
  ASSERT_TRUE(opened->Ok()) << opened->ErrorMessage();
  AudioSystem& audio = AudioSystem::Current();
  EXPECT_FALSE(audio.Device().FollowsFrameClock());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_GE(source->Time(), before);
  StepUntil([&] { return source->Time() >= before + 0.1f; });
  EXPECT_GE(source->Time(), before + 0.1f) << "the song goes on through the card";
  EXPECT_TRUE(source->IsPlaying());
}

// The quit lets go of the card at once: nothing is mixed for it after, and the close SDL finishes on its
// own thread leaves SDL's audio as a direct close does (quit once the device goes, open again after).
TEST_F(SdlAudioTest, TheQuitLetsGoOfTheCardAndItsCloseEndsAsADirectOneDoes) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "something else holds SDL's audio";
  for (const bool stillOpening : {false, true}) {
    SCOPED_TRACE(stillOpening ? "the quit comes while the card is still opening" : "the card in use");
    AudioSystem& audio = AudioSystem::Current();
    if (stillOpening) {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      audio.OpenSdlDevice({}, nullptr);
    } else {
      const std::optional<Status> opened = Open("dummy");
      ASSERT_TRUE(opened.has_value() && opened->Ok());
      const int64_t before = audio.Mixer().RenderedSamples();
      StepUntil([&] { return audio.Mixer().RenderedSamples() > before; });
      ASSERT_GT(audio.Mixer().RenderedSamples(), before) << "the card pulls from the mixer";
    }
    world_->Quit();
    EXPECT_EQ(audio.Device().Name(), "SDL dummy") << "a card still opening is put in before it closes";
    EXPECT_FALSE(audio.Device().IsOpen());
    const int64_t atQuit = audio.Mixer().RenderedSamples();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // several of the card's blocks
    EXPECT_EQ(audio.Mixer().RenderedSamples(), atQuit) << "the card went on pulling after the quit";

    audio.UseVirtualDevice();  // the card's device goes: its close is waited for
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio is left open";
    const std::optional<Status> again = Open("dummy");
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->Ok()) << again->ErrorMessage();
    audio.UseVirtualDevice();
    world_.reset();
    world_ = std::make_unique<World>();
  }
}

TEST_F(SdlAudioTest, KeepsTheCurrentDeviceWhenNoneOpens) {
  const std::optional<Status> opened = Open("no-such-driver");
  ASSERT_TRUE(opened.has_value());
  ASSERT_FALSE(opened->Ok());
  EXPECT_NE(opened->ErrorMessage().find("audio"), std::string::npos);
  EXPECT_EQ(AudioSystem::Current().Device().Name(), "virtual");
}

}  // namespace
}  // namespace engine
