/*
 * Checks the loop clock together with the slots it drives: loop length and tempo, when a loop
 * begins, what the ring shows, and which clip each slot plays from which mixer sample. The tests
 * wake the stage, place characters through icons and step frames by hand, then read the clock's
 * fields and the slots' audio sources; one reads the captured sound itself. StartStage comes
 * before any placement, and a frame must be stepped after the first placement before loop 1
 * exists. A test that captures sound switches to its virtual device before the stage starts.
 */
#include "game/modes/loop/loop_music_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/ui/ui_image.h"
#include "tests/game/modes/loop/loop_stage_fixture.h"

namespace tapline {
namespace {

using LoopMusicControllerTest = testing::LoopStageTest;

// The beat is an eighth of the loop: 4.8 / 8 = 0.6 s, and the quotient just under 100 is cut to
// 99, not rounded.
TEST_F(LoopMusicControllerTest, LoopLengthsGiveWholeBeatsPerMinuteTruncatedInSinglePrecision) {
  StartStage();
  EXPECT_FLOAT_EQ(clock->TIME_LOOP, 4.8f);
  EXPECT_EQ(clock->bpm, 99) << "60 / 0.6 is 99.99999 in single precision";
  Step();
  // The step is derived back from the truncated tempo, so it becomes about 0.606 s where the
  // eighth of the loop was 0.6 s.
  EXPECT_FLOAT_EQ(clock->timePerBeat, 60.0f / 99.0f) << "the base clock's step overwrites the eighth";

  struct Row {
    bool horror;
    float loop;
    int bpm;
  };
  // For the horror row, 6.8 / 8 = 0.85 s a beat and 60 / 0.85 = 70.59, cut to 70. The second row
  // switches back, showing that the call works in both directions.
  for (const Row& row : {Row{true, 6.8f, 70}, Row{false, 4.8f, 99}}) {
    clock->SetDefaultMusic(row.horror);
    EXPECT_FLOAT_EQ(clock->TIME_LOOP, row.loop);
    EXPECT_EQ(clock->bpm, row.bpm);
  }
  clock->SetDefaultTimeLoop(3.0f);
  EXPECT_FLOAT_EQ(clock->TIME_LOOP, 4.8f) << "a new default leaves the running loop alone";
}

TEST_F(LoopMusicControllerTest, TheFirstAddedCharacterBeginsLoopOneInTheNextFrameBeforeTheLoopCallback) {
  StartStage();
  LoopCharacter* drums = Template("Drums", 3);
  std::vector<int> loopsSeen;
  std::vector<bool> playingAtCallback;
  // The state is noted inside the callback, because a look after Step could not tell whether the
  // track started before or after it.
  clock->onLoop.AddListener([&] {
    loopsSeen.push_back(clock->loopIndex());
    playingAtCallback.push_back(slots[2]->audioSource->IsPlaying());
  });
  Place(drums, 2);
  EXPECT_FLOAT_EQ(clock->GetLoopTimeRemaining(), 0.0f) << "the first addition restarts the clock";
  EXPECT_EQ(clock->loopIndex(), 0);
  Step();
  EXPECT_EQ(clock->loopIndex(), 1);
  // Exactly one entry: the callback ran once, and the index had already advanced when it did.
  EXPECT_EQ(loopsSeen, std::vector<int>{1});
  EXPECT_EQ(playingAtCallback, std::vector<bool>{true}) << "tracks start before the callback";
  EXPECT_EQ(slots[2]->audioSource->Clip().Get(), drums->musicLoop->musicLoops[1].Get())
      << "loop 1 of 3 clips";
  EXPECT_FLOAT_EQ(clock->loopTime, 0.0f);
}

TEST_F(LoopMusicControllerTest, WithoutAddedCharactersTheLoopStandsStillAndALongFrameBeginsOneLoop) {
  StartStage();
  const float before = clock->loopTime;
  Step(120);
  EXPECT_EQ(clock->loopIndex(), 0);
  EXPECT_FLOAT_EQ(clock->loopTime, before);

  Place(Template("Bass", 1), 0);
  Step();
  ASSERT_EQ(clock->loopIndex(), 1);
  // 11 s would hold two whole loops of 4.8 s and 1.4 s more, yet the index rises by one and the
  // loop time restarts at zero.
  Step(1, 11.0);
  EXPECT_EQ(clock->loopIndex(), 2) << "one loop per frame, the overshoot dropped";
  EXPECT_FLOAT_EQ(clock->loopTime, 0.0f);
}

TEST_F(LoopMusicControllerTest, TheRingFillsClockwiseOverOddLoopsAndEmptiesOverEvenOnes) {
  StartStage();
  auto* ring = engine::GameObject::Create("Ring")->AddComponent<engine::UiImage>();
  clock->timeBar = ring;
  Place(Template("Keys", 1), 1);
  Step();
  ASSERT_EQ(clock->loopIndex(), 1);
  struct Row {
    int loop;
    float at;
    bool clockwise;
    float fill;
  };
  // Odd loops fill with the elapsed share, 2.4 / 4.8 = 0.5; even loops show what is left, 1 - 1.2
  // / 4.8 = 0.75.
  for (const Row& row : {Row{1, 2.4f, true, 0.5f}, Row{2, 1.2f, false, 0.75f}}) {
    SCOPED_TRACE(row.loop);
    // The ring shows the heard loop: millisecond frames bring it within a millisecond of the row's.
    while (clock->loopIndex() < row.loop || clock->HeardLoopPosition() < row.at - 0.1) Step(1, 0.001);
    clock->lastBeatIndex = -1;  // the next frame refreshes the ring as a beat does
    // The loop above stops 0.1 s short of the row's time, so this one frame lands on it. The
    // tolerance of 0.001 in fill equals 4.8 ms of the loop, more than the millisecond overshoot.
    Step(1, 0.1);
    EXPECT_EQ(ring->FillClockwise(), row.clockwise);
    EXPECT_NEAR(ring->FillAmount(), row.fill, 1e-3f);
  }
  clock->Restart();
  EXPECT_FLOAT_EQ(ring->FillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(clock->GetLoopTimeRemaining(), 0.0f);
}

TEST_F(LoopMusicControllerTest, SlotsPlayTheClipOfTheLoopAtThePitchThatFitsItsLength) {
  StartStage();
  struct Row {
    int loop;
    int clips;
    float timeLoop;
    float stageLoop;
    int clip;
    float pitch;
  };
  // The clip is the loop index modulo the clip count: 5 % 3 = 2, 1 % 2 = 1, 2 % 1 = 0. The pitch
  // is the clip's loop length over the stage's, 4.8 / 6.8 = 0.70588, which stretches the music to
  // the longer loop; a length of 0 means no fitting and gives 1.
  for (const Row& row :
       {Row{5, 3, 4.8f, 4.8f, 2, 1.0f}, Row{1, 2, 4.8f, 6.8f, 1, 0.70588f}, Row{2, 1, 0.0f, 6.8f, 0, 1.0f}}) {
    SCOPED_TRACE(row.loop);
    LoopCharacter* singer = Template("Singer", row.clips, row.timeLoop);
    LoopCharacterSlot* slot = slots[3];
    slot->SetCharacter(singer);
    slot->PlayMusic(row.loop, row.stageLoop, engine::AudioSystem::Current().DspTime());
    EXPECT_EQ(slot->audioSource->Clip().Get(),
              singer->musicLoop->musicLoops[static_cast<size_t>(row.clip)].Get());
    EXPECT_NEAR(slot->audioSource->Pitch(), row.pitch, 1e-5f);
    EXPECT_NEAR(slot->character->animationSpeed, row.pitch, 1e-5f);
    EXPECT_TRUE(slot->audioSource->IsPlaying());
  }
}

TEST_F(LoopMusicControllerTest, EveryTrackOfALoopStartsOnOneMixerSampleAndTheLoopFollowsTheHeardTime) {
  StartStage();
  Place(Template("Drums", 1), 0);
  Step();
  // Added while loop 1 is already running, so the wait for loop 2 is what gives both tracks a
  // common start.
  Place(Template("Bass", 1), 4);
  while (clock->loopIndex() < 2) Step();
  engine::AudioSystem& audio = engine::AudioSystem::Current();
  // The start may lie at most one second of samples behind what the mixer has rendered.
  EXPECT_GE(clock->LoopStartSample(),
            static_cast<double>(audio.Mixer().RenderedSamples()) - audio.SampleRate());
  Step(10);
  EXPECT_EQ(slots[0]->audioSource->TimeSamples(), slots[4]->audioSource->TimeSamples())
      << "both tracks began on the same sample";
  // The loop time and the heard loop position differ by the fixed lead of the start sample only.
  const double lead = clock->loopTime - clock->HeardLoopPosition();
  Step(300);
  EXPECT_NEAR(clock->loopTime - clock->HeardLoopPosition(), lead, 1e-3);
}

TEST_F(LoopMusicControllerTest, TheCapturedSoundOfEveryLoopBeginsExactlyOnItsStartSample) {
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  const engine::VirtualAudioDevice& device = engine::AudioSystem::Current().UseVirtualDevice(config);
  const int rate = device.Format().sampleRate;
  // Half a second of constant sound: each loop is silent again before the next begins.
  auto clip =
      engine::AudioClip::Create("Pulse", 2, rate, std::vector<float>(static_cast<size_t>(rate), 0.25f));
  StartStage();
  LoopCharacter* drums = Template("Drums", 0);
  // The loop length 0 keeps the pitch at 1, so the pulse plays at its own speed.
  drums->musicLoop = MusicLoopData{{engine::Ref<engine::AudioClip>(clip.get())}, 0};
  Place(drums, 0);
  std::vector<double> starts;
  clock->onLoop.AddListener([&] { starts.push_back(clock->LoopStartSample()); });
  // Frames of 17, 20 and 23 ms in turn, 18 s in all, so loop starts do not line up with a regular
  // frame grid. 18 / 4.8 = 3.75 covers the three starts needed.
  for (int frame = 0; frame < 900; ++frame) Step(1, 0.017 + 0.003 * (frame % 3));
  ASSERT_GE(starts.size(), 3u);
  const std::vector<float>& pcm = device.Captured();
  starts.pop_back();  // the last loop may not be heard yet
  for (const double start : starts) {
    const int64_t at = static_cast<int64_t>(start) - device.CaptureStart();
    // At least one captured frame must precede the start, or the look at `at - 1` below would read
    // before the buffer.
    ASSERT_GT(at, 0);
    ASSERT_LT(static_cast<size_t>(at * 2 + 1), pcm.size());
    // The capture is interleaved stereo, so frame n has its first channel at index 2n.
    EXPECT_EQ(pcm[static_cast<size_t>(at - 1) * 2], 0.0f) << "silent up to the start sample " << start;
    EXPECT_NE(pcm[static_cast<size_t>(at) * 2], 0.0f) << "sounding from the start sample " << start;
  }
}

TEST_F(LoopMusicControllerTest, RemovingTheCharacterStopsItsTrackAtOnceAndAddMusicTouchesNoSource) {
  StartStage();
  LoopCharacterIcon* drums = Place(Template("Drums", 1), 0);
  Place(Template("Bass", 1), 1);
  Step();
  ASSERT_TRUE(slots[0]->audioSource->IsPlaying());
  // Place has already clicked this icon once to add the character; the second click takes it out
  // again.
  drums->OnClick();
  EXPECT_FALSE(slots[0]->audioSource->IsPlaying());
  EXPECT_TRUE(slots[1]->audioSource->IsPlaying());
  clock->AddMusic(slots[1]);
  EXPECT_TRUE(slots[1]->audioSource->IsPlaying());
}

}  // namespace
}  // namespace tapline
