// A replayed mix sounds exactly as the recorded one: a mix played and recorded in one run, and its shared
// text replayed in a second run started the same way, give the mixer the same output sample for sample.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "game/catalogue/level_controller.h"
#include "tests/game/modes/loop/loop_stage_fixture.h"

namespace tapline {
namespace {

// Runs the player's acts inside the frames, right after the recorder's own step on its object, where the
// replay runs them.
class ActDriver : public engine::Component {
 public:
  std::vector<std::pair<int, std::function<void()>>> acts;
  int frame = 0;
  void Update() override {
    ++frame;
    for (const auto& [at, run] : acts)
      if (at == frame) run();
  }
};

// One run of the game: a fresh world with a capturing virtual device, the stage started, three characters
// with a tone each behind icons 0 to 2.
class GameRun : public testing::LoopStageTest {
 public:
  GameRun() {
    engine::VirtualAudioDevice::Config config;
    config.capture = true;
    device = &engine::AudioSystem::Current().UseVirtualDevice(config);
    rate = device->Format().sampleRate;
    level = MakeLevel();
    StartStage();
    for (const auto& [name, hz] : {std::pair{"Low", 110.0}, {"Mid", 220.0}, {"High", 440.0}})
      icons.push_back(Icon(Voice(name, hz)));
  }
  void TestBody() override {}

  LoopCharacter* Voice(const std::string& name, double hz) {
    LoopCharacter* character = Template(name, 0);
    std::vector<float> samples(static_cast<size_t>(rate) * 2 * 2);
    for (size_t i = 0; i < samples.size() / 2; ++i)
      samples[2 * i] = samples[2 * i + 1] =
          0.1f * static_cast<float>(std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / rate));
    tones_.push_back(engine::AudioClip::Create(name, 2, rate, std::move(samples)));
    character->musicLoop = MusicLoopData{{engine::Ref<engine::AudioClip>(tones_.back().get())}, 0};
    return character;
  }
  // Steps `frames` and gives what the mixer rendered from the heard sample at the start on.
  std::vector<float> Heard(int frames) {
    const auto from = static_cast<int64_t>(engine::AudioSystem::Current().HeardSample());
    Step(frames);
    const std::vector<float>& pcm = device->Captured();
    const auto at = static_cast<size_t>(from - device->CaptureStart()) * 2;
    const size_t count = static_cast<size_t>(frames - 6) * static_cast<size_t>(rate) / 60 * 2;
    EXPECT_LE(at + count, pcm.size());
    return {pcm.begin() + static_cast<std::ptrdiff_t>(at),
            pcm.begin() + static_cast<std::ptrdiff_t>(std::min(pcm.size(), at + count))};
  }
  void StepOnce() { Step(); }
  using testing::LoopStageTest::controller;
  using testing::LoopStageTest::Recorder;
  using testing::LoopStageTest::slots;

  const engine::VirtualAudioDevice* device = nullptr;
  int rate = 0;
  LevelController* level = nullptr;
  std::vector<LoopCharacterIcon*> icons;

 private:
  std::vector<std::unique_ptr<engine::AudioClip>> tones_;
};

TEST(LoopReplayPcmTest, AMixReplayedFromItsSharedTextGivesTheMixerTheSameOutput) {
  constexpr int kFrames = 1200;
  std::string shared;
  std::vector<float> recorded;
  {
    GameRun live;
    // Placements across three loops, a mute, a removal and a restart.
    live.Recorder().StartTracking();
    auto* driver = live.Recorder().GetGameObject()->AddComponent<ActDriver>();
    const auto place = [&live](int icon, int slot) {
      live.icons[static_cast<size_t>(icon)]->tempSlot = live.slots[static_cast<size_t>(slot)];
      live.icons[static_cast<size_t>(icon)]->OnClick();
    };
    driver->acts = {{20, [&] { place(0, 0); }},
                    {320, [&] { place(1, 3); }},
                    {410, [&] { live.slots[0]->ToggleMute(); }},
                    {620, [&] { place(2, 5); }},
                    {800, [&] { live.icons[1]->OnClick(); }},
                    {950, [&] { live.controller->OnClickButtonRestart(); }},
                    {1010, [&] { place(2, 1); }}};
    recorded = live.Heard(kFrames);
    live.Recorder().StopTracking();
    ASSERT_EQ(live.Recorder().trackingDatas.size(), 8u) << "seven acts and the end";
    shared = LoopGameActionTrackingController::CompressActionTrackingData("loop-song",
                                                                          live.Recorder().trackingDatas);
  }
  GameRun replay;
  auto read = LoopGameActionTrackingController::DecompressActionTrackingData(shared);
  ASSERT_TRUE(read) << read.ErrorMessage();
  replay.Recorder().trackingDatas = read->actionTrackingDatas;
  replay.Recorder().StartReplaying();
  const std::vector<float> again = replay.Heard(kFrames);
  for (int i = 0; i < 5 && replay.Recorder().isReplaying; ++i) replay.StepOnce();
  EXPECT_FALSE(replay.Recorder().isReplaying) << "every action played";
  ASSERT_EQ(again.size(), recorded.size());
  size_t first = recorded.size();
  for (size_t i = 0; i < recorded.size() && first == recorded.size(); ++i)
    if (again[i] != recorded[i]) first = i;
  EXPECT_EQ(first, recorded.size()) << "the replay differs from mixer frame " << first / 2;
  float peak = 0;
  for (float sample : recorded) peak = std::max(peak, std::abs(sample));
  EXPECT_GT(peak, 0.05f) << "the mix sounds";
}

}  // namespace
}  // namespace tapline
