/*
 * Tests both halves of ColorFromVideo: recording a list of colours and times from a video in the
 * editor, and applying such a list to a sprite by the video's clock elsewhere. Playback tests fill
 * the lists by hand and move a clipless player's time through Frame, which steps once and returns
 * the target's colour. The recording test encodes a short clip, plays it for real and inspects the
 * lists the component filled. The editor device and the run-in-background flag are global, so the
 * fixture puts them back when a test ends.
 */
#include "game/stage/effects/color_from_video.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/video/video_clip.h"
#include "tests/engine/video/video_fixtures.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::Color;

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

class ColorFromVideoTest : public engine::testing::WorldTest {
 protected:
  // RunInEditor replaces the global device and a recording switches RunInBackground on; either
  // would otherwise leak into the next test.
  ~ColorFromVideoTest() override {
    engine::Services::Reset();
    engine::Application::SetRunInBackground(runInBackground_);
  }

  void RunInEditor() {
    auto device = std::make_shared<engine::DesktopDevice>();
    device->SetEditor(true);
    engine::Services::SetDevice(device);
  }
  engine::VideoPlayer* Player() {
    auto* player = engine::GameObject::Create("video")->AddComponent<engine::VideoPlayer>();
    player->SetPlayOnAwake(false);
    return player;
  }
  // Plays back the lists by a player whose clock the test sets (a player without a clip keeps its time).
  ColorFromVideo* Playback(std::vector<Color> colors, std::vector<double> times, bool withTarget = true) {
    player_ = Player();
    auto* object = engine::GameObject::Create("tinted");
    target_ = object->AddComponent<engine::SpriteRenderer>();
    auto* tint = object->AddComponent<ColorFromVideo>();
    tint->videoPlayer = player_;
    tint->Colors = std::move(colors);
    tint->ColorTimes = std::move(times);
    if (withTarget) tint->targetSpriteRenderer = target_;
    return tint;
  }
  Color Frame(double videoTime) {
    player_->SetTime(videoTime);
    Step();
    return target_->GetColor();
  }

  engine::VideoPlayer* player_ = nullptr;
  engine::SpriteRenderer* target_ = nullptr;
  // Read while the fixture is being built, before a test body can change the flag.
  const bool runInBackground_ = engine::Application::RunInBackground();
};

// Red averages (10 + 11) / 2 = 10.5 and blue 30.5; they become 10 and 30, where rounding up would
// give 11 and 31. The pixels' alphas of 0 and 9 play no part: the result is opaque.
TEST_F(ColorFromVideoTest, TheAverageTruncatesEachChannelToAWholeStep) {
  engine::Texture2D texture(2, 1);
  texture.SetPixel32(0, 0, {10, 20, 30, 0});
  texture.SetPixel32(1, 0, {11, 20, 31, 9});
  const Color average = ColorFromVideo::AverageColor(texture);
  EXPECT_FLOAT_EQ(average.r, 10 / 255.0f);
  EXPECT_FLOAT_EQ(average.g, 20 / 255.0f);
  EXPECT_FLOAT_EQ(average.b, 30 / 255.0f);
  EXPECT_EQ(average.a, 1);
}

// Colours by the video clock: one per frame at most, never back, the last one never applied.
TEST_F(ColorFromVideoTest, PlaybackAppliesOneColourPerFrameOnceItsTimeHasPassed) {
  Playback({kRed, kGreen, kBlue}, {0.5, 1.0, 1.5});
  EXPECT_EQ(Frame(0), kWhite);
  EXPECT_EQ(Frame(0.5), kWhite) << "the time must be above the entry";
  EXPECT_EQ(Frame(0.6), kRed);
  EXPECT_EQ(Frame(0.2), kRed) << "a seek back applies nothing";
  EXPECT_EQ(Frame(0.9), kRed) << "and the index stays";
  EXPECT_EQ(Frame(1.4), kGreen);
  EXPECT_EQ(Frame(1.4), kGreen);
  EXPECT_EQ(Frame(2), kGreen) << "at the last time the routine ends without its colour";
  EXPECT_EQ(Frame(1.45), kGreen) << "and stays ended";
}

TEST_F(ColorFromVideoTest, PlaybackCatchesUpAfterAJumpAndStepsWithoutARenderer) {
  Playback({kRed, kGreen, kBlue, kWhite}, {0.1, 0.2, 0.3, 5});
  // Black is not in the list, so the first red can't be mistaken for a starting colour. At time 1
  // three entries are already due, yet they come one per frame; the fourth waits for time 5.
  target_->SetColor({0, 0, 0, 1});
  EXPECT_EQ(Frame(1), kRed);
  EXPECT_EQ(Frame(1), kGreen);
  EXPECT_EQ(Frame(1), kBlue);
  EXPECT_EQ(Frame(1), kBlue);

  ColorFromVideo* bare = Playback({kRed, kGreen}, {0.5, 1.0}, false);
  EXPECT_EQ(Frame(0.7), kWhite);
  // The index has already moved on to green, which is due after 1.0, so attaching the renderer at
  // 0.8 changes nothing.
  bare->targetSpriteRenderer = target_;
  EXPECT_EQ(Frame(0.8), kWhite) << "the first colour went by without a renderer";

  Playback({kRed}, {0.5});
  EXPECT_EQ(Frame(0.4), kWhite);
  EXPECT_EQ(Frame(0.7), kWhite) << "a single colour is the last one: never applied";
}

// No editor device is installed here, so the component takes the playback path, and the absent log
// line shows that no recording began.
TEST_F(ColorFromVideoTest, OnThePhoneAnEmptyListDoesNothing) {
  engine::LogCapture log;
  ColorFromVideo* tint = Playback({}, {});
  player_->SetTime(1);
  Step(3);
  EXPECT_TRUE(tint->Colors.empty());
  EXPECT_FALSE(log.Contains("Playing Video"));
}

// Frames whose red is 2, 10, 15, 21 and 21 (over 255), from a start of all channels 0.
TEST_F(ColorFromVideoTest, InTheEditorFramesThatDifferByMoreThanTheThresholdAreRecorded) {
  RunInEditor();
  engine::VideoClipContents contents;
  // Ten frames a second put the five frames at 0, 0.1, 0.2, 0.3 and 0.4 s, which the time ranges
  // at the end rely on.
  contents.frameRate = 10;
  for (const uint8_t red : {2, 10, 15, 21, 21})
    contents.frames.push_back(engine::testing::SolidPng({red, 3, 4, 255}, 4, 2));
  auto clip = engine::VideoClip::FromBytes("clip", engine::WriteVideoClip(contents).Value());
  ASSERT_TRUE(clip);
  engine::VideoPlayer* player = Player();
  player->SetClip(clip.Value().get());
  auto* object = engine::GameObject::Create("tinted");
  auto* target = object->AddComponent<engine::SpriteRenderer>();
  auto* screen = engine::GameObject::Create("screen")->AddComponent<engine::SpriteRenderer>();
  auto* tint = object->AddComponent<ColorFromVideo>();
  tint->videoPlayer = player;
  tint->rend = screen;
  tint->targetSpriteRenderer = target;

  // Capturing starts before the first step, so messages logged while the component starts are seen
  // as well.
  engine::LogCapture log;
  Step();
  player->Play();
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return player->IsPlaying(); }));
  // The frame limit turns a recording that never finishes into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 120 && !log.Contains("Done Playing Video"); ++i) Step();
  ASSERT_TRUE(log.Contains("Done Playing Video"));
  EXPECT_TRUE(log.Contains("Playing Video"));
  EXPECT_TRUE(engine::Application::RunInBackground())
      << "recording goes on while the editor is in the background";
  EXPECT_TRUE(log.Contains("Video Time: 0", engine::LogLevel::kWarning));
  EXPECT_EQ(screen->SharedMaterial()->MainTexture(), player->OutputTexture());

  ASSERT_EQ(tint->Colors.size(), 2u)
      << "frame 0 lies within the threshold of the start, 2 and 4 within the last";
  // Red 10 is recorded from frame 1. Frame 2 is only 5 above it and adds nothing, frame 3 is 11
  // above it and is recorded, and frame 4 repeats 21.
  EXPECT_EQ(tint->Colors[0], (Color{10 / 255.0f, 3 / 255.0f, 4 / 255.0f, 1}));
  EXPECT_EQ(tint->Colors[1], (Color{21 / 255.0f, 3 / 255.0f, 4 / 255.0f, 1}));
  ASSERT_EQ(tint->ColorTimes.size(), 2u);
  // Frame 1 is on screen from 0.1 to 0.2 s and frame 3 from 0.3 to 0.4 s. The recorded time may
  // fall anywhere within that span, and the small slack absorbs rounding.
  EXPECT_GT(tint->ColorTimes[0], 0.1 - 1e-6) << "the time the frame showed";
  EXPECT_LT(tint->ColorTimes[0], 0.2);
  EXPECT_GT(tint->ColorTimes[1], 0.3 - 1e-6);
  EXPECT_LT(tint->ColorTimes[1], 0.4);
  EXPECT_EQ(target->GetColor(), tint->Colors[1]);
}

}  // namespace
}  // namespace tapline
