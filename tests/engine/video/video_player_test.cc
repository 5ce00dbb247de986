/*
 * Drives VideoPlayer through preparing, playing, seeking, looping, stopping and failing. A
 * Recorder subscribed to the player's events keeps them in order, so the tests can check both what
 * was reported and when. Preparation runs in the background and is waited for with steps of zero
 * length; after that, steps of a chosen length move the clock by exact amounts. Without an audio
 * track the time follows that clock, and with one it follows the track's sample position.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/engine/audio/audio_world_test.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/video/video_fixtures.h"

namespace engine {
namespace {

using testing::ClipBytes;
using testing::ClipShape;
using testing::FrameColor;

// What a player reported, in order.
struct Recorder {
  std::vector<std::string> events;
  std::vector<int> frames;
  std::vector<std::string> errors;
  int loops = 0;

  // The handlers capture this, so the recorder must stay at its address for as long as an attached
  // player can report. Assigning a fresh value to it empties the lists but keeps the handlers
  // working.
  void Attach(VideoPlayer& player) {
    player.PrepareCompleted().Add([this](VideoPlayer&) { events.push_back("prepared"); });
    player.Started().Add([this](VideoPlayer&) { events.push_back("started"); });
    player.SeekCompleted().Add([this](VideoPlayer&) { events.push_back("seeked"); });
    player.LoopPointReached().Add([this](VideoPlayer&) {
      events.push_back("end");
      ++loops;
    });
    player.FrameReady().Add([this](VideoPlayer&, int frame) {
      events.push_back("frame " + std::to_string(frame));
      frames.push_back(frame);
    });
    player.ErrorReceived().Add([this](VideoPlayer&, const std::string& message) {
      events.push_back("error");
      errors.push_back(message);
    });
  }
};

class VideoPlayerTest : public testing::AudioWorldTest {
 protected:
  void SetUp() override { UseDevice(); }

  // The fixture owns the clip, and players are handed a plain pointer to it. Each clip sits behind
  // its own unique_ptr, so growth of the vector does not move it.
  VideoClip* MakeClip(const ClipShape& shape = {}) {
    clips_.push_back(VideoClip::FromBytes("clip", ClipBytes(shape)).Value());
    return clips_.back().get();
  }

  // The recorder is attached before anything is prepared, so it sees the first frame and errors
  // from the preparation.
  VideoPlayer* MakePlayer(VideoClip* clip) {
    auto* player = GameObject::Create("video")->AddComponent<VideoPlayer>();
    player->SetPlayOnAwake(false);
    player->SetClip(clip);
    recorder_.Attach(*player);
    return player;
  }

  bool StepUntil(const std::function<bool()>& done) { return testing::StepUntil(*world_, done); }

  // Waits for preparing to end, not for success, so a failed preparation is reported at once with
  // its first error instead of after the full 20 s wait.
  VideoPlayer* Prepared(VideoPlayer* player) {
    player->Prepare();
    EXPECT_TRUE(StepUntil([&] { return !player->IsPreparing(); }));
    EXPECT_TRUE(player->IsPrepared()) << (recorder_.errors.empty() ? "" : recorder_.errors.front());
    return player;
  }

  // Frames are of one solid colour, so a single pixel tells which one is showing.
  static Color32 OutputColor(const VideoPlayer& player) { return player.OutputTexture()->GetPixel32(0, 0); }

  std::vector<std::unique_ptr<VideoClip>> clips_;
  Recorder recorder_;
};

TEST_F(VideoPlayerTest, PlaysEveryFrameOnceInOrderAndReportsTheEndOnce) {
  VideoPlayer* player = Prepared(MakePlayer(MakeClip({.frames = 10, .frameRate = 30})));
  // The first picture is delivered during preparation, before the player calls itself prepared.
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"frame 0", "prepared"}));
  EXPECT_EQ(OutputColor(*player), FrameColor(0));
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_DOUBLE_EQ(player->Length(), 10.0 / 30);

  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  for (int i = 1; i < 10; ++i) {
    // One step equals one frame period, so each step must bring exactly the next frame.
    Step(1, 1.0 / 30);
    ASSERT_EQ(player->Frame(), i) << "a frame period per world frame shows the next frame";
    EXPECT_EQ(OutputColor(*player), FrameColor(i));
  }
  // The tenth step brings the time to 10/30 s, the clip's length, where playback ends without a
  // new frame.
  Step(1, 1.0 / 30);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_DOUBLE_EQ(player->Time(), player->Length());
  // The further steps would reveal an end reported twice or a frame shown again.
  Step(5, 1.0 / 30);
  EXPECT_EQ(recorder_.frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(recorder_.loops, 1);
  EXPECT_EQ(recorder_.events[2], "started");
  EXPECT_EQ(recorder_.events.back(), "end");
  EXPECT_EQ(OutputColor(*player), FrameColor(9)) << "the last picture stays";
}

TEST_F(VideoPlayerTest, ALoopingPlayerGoesOnFromTheStart) {
  VideoPlayer* player = Prepared(MakePlayer(MakeClip({.frames = 4, .frameRate = 10})));
  player->SetLooping(true);
  player->Play();
  // The clip lasts 0.4 s and the steps add up to 0.9 s, so it wraps twice and stands at 0.1 s.
  // Frame 0 from preparing plus one frame for each of the nine steps gives ten entries.
  Step(9, 0.1);
  EXPECT_EQ(recorder_.frames, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));
  EXPECT_EQ(recorder_.loops, 2);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_NEAR(player->Time(), 0.1, 1e-9);
}

TEST_F(VideoPlayerTest, PauseHoldsTheTimeAndTheSpeedScalesTheFrameClock) {
  VideoPlayer* player = Prepared(MakePlayer(MakeClip({.frames = 10, .frameRate = 10})));
  player->Play();
  Step(2, 0.1);
  EXPECT_NEAR(player->Time(), 0.2, 1e-9);
  player->Pause();
  EXPECT_FALSE(player->IsPlaying());
  Step(3, 0.1);
  EXPECT_NEAR(player->Time(), 0.2, 1e-9);
  EXPECT_EQ(player->Frame(), 2);

  player->Play();
  EXPECT_EQ(std::count(recorder_.events.begin(), recorder_.events.end(), "started"), 2)
      << "resuming starts again";
  // At double speed a step of 0.1 s adds 0.2 s, from 0.2 to 0.4. With the time scale at 0.5 as
  // well, the next step adds 0.1 * 2 * 0.5 = 0.1 s.
  player->SetPlaybackSpeed(2);
  Step(1, 0.1);
  EXPECT_NEAR(player->Time(), 0.4, 1e-9);
  Time::SetTimeScale(0.5f);
  Step(1, 0.1);
  EXPECT_NEAR(player->Time(), 0.5, 1e-9) << "the frame clock is scaled";
  // The time scale is static, so it is put back for the steps and tests that follow.
  Time::SetTimeScale(1);

  // Speeds are clamped to the range from 0 to kMaxPlaybackSpeed. A negative speed becomes 0, which
  // holds the time still and does not play backwards.
  player->SetPlaybackSpeed(10);
  EXPECT_EQ(player->PlaybackSpeed(), VideoPlayer::kMaxPlaybackSpeed);
  player->SetPlaybackSpeed(-1);
  EXPECT_EQ(player->PlaybackSpeed(), 0);
  Step(3, 0.1);
  EXPECT_NEAR(player->Time(), 0.5, 1e-9);
}

TEST_F(VideoPlayerTest, SettingTheTimeSeeksAndShowsThatFrame) {
  VideoPlayer* unprepared = MakePlayer(MakeClip({.frames = 5, .frameRate = 10}));
  // A time set before preparation is kept and used by it: 0.3 s at 10 frames per second is frame
  // 3, and frame 0 is not shown first.
  unprepared->SetTime(0.3);
  EXPECT_DOUBLE_EQ(unprepared->Time(), 0.3);
  Prepared(unprepared);
  EXPECT_EQ(recorder_.frames, (std::vector<int>{3})) << "preparing shows the picture at the time set";

  VideoPlayer* player = unprepared;
  recorder_.events.clear();
  // 0.15 s falls in the middle of frame 1, which covers 0.1 to 0.2 s. The time keeps the exact
  // value and is not rounded to the start of the frame.
  player->SetTime(0.15);
  EXPECT_DOUBLE_EQ(player->Time(), 0.15) << "read back at once";
  Step(1, 0.1);
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"frame 1", "seeked"}));
  EXPECT_DOUBLE_EQ(player->Time(), 0.15) << "a paused player stays where it was put";

  // Seeking by frame goes to the frame's start: 4 / 10 = 0.4 s.
  player->SetFrame(4);
  EXPECT_DOUBLE_EQ(player->Time(), 0.4);
  player->SetTime(-2);
  EXPECT_EQ(player->Time(), 0);
  // Times are clamped to the range from 0 to the length, here 0.5 s. That end would be frame 5 by
  // division, but the last frame, 4, is shown.
  player->SetTime(60);
  EXPECT_DOUBLE_EQ(player->Time(), player->Length());
  Step(1, 0.1);
  EXPECT_EQ(player->Frame(), 4);
}

TEST_F(VideoPlayerTest, TheTimeFollowsTheAudioTrack) {
  VideoPlayer* player = Prepared(MakePlayer(MakeClip({.frames = 5, .frameRate = 10, .audioSeconds = 0.5})));
  auto* track = player->GetComponent<AudioSource>();
  ASSERT_NE(track, nullptr) << "the track plays on the object's own source";
  ASSERT_TRUE(track->Clip());
  EXPECT_EQ(track->Clip()->Frequency(), testing::kTrackRate);

  // Speed is passed on to the source as pitch, so sound and picture stay together.
  player->SetPlaybackSpeed(1.5f);
  EXPECT_EQ(track->Pitch(), 1.5f);
  player->SetPlaybackSpeed(1);
  player->Play();
  EXPECT_TRUE(track->IsPlaying());
  bool moved = false;
  for (int i = 0; i < 20 && player->IsPlaying(); ++i) {
    Step();
    // Once the track has ended, its sample position no longer gives the time, so the comparison
    // stops.
    if (!track->IsPlaying()) break;
    // The time is the sample position over the rate: 4800 samples at 48000 per second would be 0.1
    // s.
    EXPECT_DOUBLE_EQ(player->Time(), static_cast<double>(track->TimeSamples()) / testing::kTrackRate)
        << "frame " << i;
    // Without this check, a player and a track both stuck at 0 would satisfy the comparison.
    moved = moved || player->Time() > 0;
  }
  EXPECT_TRUE(moved);

  player->Pause();
  EXPECT_FALSE(track->IsPlaying());
  const double paused = player->Time();
  Step(10);
  EXPECT_EQ(player->Time(), paused);
  player->Play();
  EXPECT_TRUE(track->IsPlaying());
  // Sixty default steps are one second, more than the whole 0.5 s clip, so the end must have been
  // reached.
  Step(60);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(track->IsPlaying());
  EXPECT_EQ(recorder_.loops, 1);
  EXPECT_EQ(recorder_.frames.back(), 4);
}

TEST_F(VideoPlayerTest, APrepareThatNeverFinishesTimesOutAndStops) {
  testing::TempFolder folder;
  // The pipe delivers no data and no end, so the player's time-out is what has to end the
  // preparation.
  testing::StalledPipe pipe(folder / "stalled.clip");
  VideoPlayer* player = MakePlayer(nullptr);
  EXPECT_EQ(player->PrepareTimeout(), 5);
  player->SetSource(VideoSource::Url);
  player->SetUrl(pipe.Path().string());
  LogCapture log;
  player->Play();
  // Default steps are 1/60 s, so 5 s are 300 frames. After 299 the player still waits, and after
  // 301 the time-out must have been raised.
  Step(299);
  EXPECT_TRUE(player->IsPreparing());
  EXPECT_TRUE(recorder_.errors.empty());
  Step(2);
  ASSERT_EQ(recorder_.errors.size(), 1u);
  EXPECT_NE(recorder_.errors[0].find("longer than the 5 s"), std::string::npos) << recorder_.errors[0];
  EXPECT_FALSE(player->IsPreparing());
  EXPECT_FALSE(player->IsPrepared());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(log.Contains("longer than", LogLevel::kWarning));
  // 400 frames are over 6 s, enough for a second attempt to time out as well.
  Step(400);
  EXPECT_EQ(recorder_.errors.size(), 1u) << "the stopped player does not try again";

  player->SetPrepareTimeout(0.5);
  player->Prepare();
  // Half a second is 30 frames, so 31 steps pass the shorter limit.
  Step(31);
  EXPECT_EQ(recorder_.errors.size(), 2u) << "the time-out is settable";
}

TEST_F(VideoPlayerTest, LocalFileUrlsPlayAndOtherUrlsAreRefused) {
  testing::TempFolder folder;
  const auto path = testing::WriteClipFile(folder / "My Clip.zip", {.frames = 3});
  std::string escaped = "file://" + path.string();
  // Seven is the length of "My Clip"; only the space is replaced by its escape. All four spellings
  // must lead to the same file.
  escaped.replace(escaped.find("My Clip"), 7, "My%20Clip");
  for (const std::string& url :
       {path.string(), "file://" + path.string(), "file://localhost" + path.string(), escaped}) {
    VideoPlayer* player = MakePlayer(nullptr);
    player->SetSource(VideoSource::Url);
    player->SetUrl(url);
    // A URL's clip has no length until it is opened, and asking for it does not open it.
    EXPECT_EQ(player->ClipLength(), 0) << "unknown until the file is opened";
    Prepared(player);
    ASSERT_NE(player->CurrentClip(), nullptr) << url;
    EXPECT_EQ(player->CurrentClip()->Name(), "My Clip");
    EXPECT_EQ(player->FrameCount(), 3);
    EXPECT_EQ(OutputColor(*player), FrameColor(0));
  }

  LogCapture log;
  for (const std::string& url : std::vector<std::string>{
           "https://videos.example.com/watch?v=42&token=hunter2", "ftp://example.com/a.zip",
           "file://elsewhere/a.zip", std::string(folder / "missing.zip")}) {
    // Empties the record for each URL, so that exactly one error can be expected every time.
    recorder_ = {};
    VideoPlayer* player = MakePlayer(nullptr);
    player->SetSource(VideoSource::Url);
    player->SetUrl(url);
    player->Play();
    EXPECT_TRUE(StepUntil([&] { return !player->IsPreparing(); }));
    ASSERT_EQ(recorder_.errors.size(), 1u) << url;
    EXPECT_FALSE(player->IsPrepared());
    // The query must stay out of the error message, and the check after the loop asks the same of
    // the log.
    EXPECT_EQ(recorder_.errors[0].find("hunter2"), std::string::npos) << "no query in the message";
  }
  EXPECT_FALSE(log.Contains("hunter2"));
}

TEST_F(VideoPlayerTest, ADamagedFrameStopsPlaybackWithAnError) {
  const std::string info = R"({"frameRate": 10, "width": 8, "height": 6, "frameCount": 3})";
  const auto png = testing::SolidPng(FrameColor(0), 8, 6);
  // The archive opens because frames are decoded on demand, and preparing succeeds because it
  // needs frame 0 alone.
  clips_.push_back(VideoClip::FromBytes("damaged", testing::BuildZip({{"clip.json", info},
                                                                      {"frames/000000.png",
                                                                       std::string(png.begin(), png.end())},
                                                                      {"frames/000001.png", "garbage"},
                                                                      {"frames/000002.png", "garbage"}}))
                       .Value());
  VideoPlayer* player = Prepared(MakePlayer(clips_.back().get()));
  player->Play();
  // 0.1 s at 10 frames per second brings up frame 1, the first damaged one. The error stops the
  // player and drops its preparation, so the time is back at 0 and frame 2 is not tried.
  Step(1, 0.1);
  ASSERT_EQ(recorder_.errors.size(), 1u);
  EXPECT_NE(recorder_.errors[0].find("frames/000001.png"), std::string::npos) << recorder_.errors[0];
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->IsPrepared());
  EXPECT_EQ(player->Time(), 0);
}

TEST_F(VideoPlayerTest, StopDropsThePreparationAndPlayOnAwakePlaysWhenComposed) {
  VideoClip* clip = MakeClip({.frames = 5, .frameRate = 10, .audioSeconds = 0.5});
  // The component is added and given its clip inside the composition, so the clip is in place when
  // playOnAwake takes effect. That setting is on by default, since nothing here turns it on.
  world_->BeginComposition();
  auto* player = GameObject::Create("eager")->AddComponent<VideoPlayer>();
  player->SetClip(clip);
  world_->EndComposition();
  // Attaching after the composition still catches the first frame, because the events come in
  // later steps.
  recorder_.Attach(*player);
  EXPECT_TRUE(player->IsPreparing()) << "playOnAwake prepares at once";
  ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }));
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"frame 0", "prepared", "started"}));
  Step(6);
  EXPECT_GT(player->Time(), 0);

  auto* track = player->GetComponent<AudioSource>();
  // Stop goes further than Pause: it drops the preparation, rewinds to 0 and reports frame -1,
  // meaning no picture. The Play below therefore has to prepare again.
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->IsPrepared());
  EXPECT_FALSE(track->IsPlaying());
  EXPECT_EQ(player->Time(), 0);
  EXPECT_EQ(player->Frame(), -1);

  player->Play();
  ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }));
  player->GetGameObject()->SetActive(false);
  EXPECT_FALSE(player->IsPrepared()) << "deactivating stops";
  LogCapture log;
  // An inactive player refuses to prepare with a warning and does not enter the preparing state.
  player->Prepare();
  EXPECT_FALSE(player->IsPreparing());
  EXPECT_TRUE(log.Contains("inactive", LogLevel::kWarning));
}

TEST_F(VideoPlayerTest, PreparingWithoutAClipIsAnError) {
  VideoPlayer* player = MakePlayer(nullptr);
  // The error is left to the next Update, so a caller is not met by its own handler in the middle
  // of the call.
  player->Prepare();
  EXPECT_TRUE(recorder_.errors.empty()) << "raised in the next Update, not inside the call";
  Step();
  ASSERT_EQ(recorder_.errors.size(), 1u);
  EXPECT_NE(recorder_.errors[0].find("no clip"), std::string::npos);
}

TEST_F(VideoPlayerTest, AHandlerMayDestroyThePlayer) {
  VideoPlayer* player = MakePlayer(MakeClip({.frames = 3, .frameRate = 10}));
  // The object is destroyed in the middle of the player's own event, so the player must not touch
  // itself once the handler returns.
  player->FrameReady().Add([](VideoPlayer& p, int frame) {
    if (frame == 1) DestroyImmediate(p.GetGameObject());
  });
  Prepared(player)->Play();
  // Three steps of 0.1 s would otherwise reach frame 2 and the end of the clip. The player pointer
  // is no longer valid after them, so only the recorder is checked.
  Step(3, 0.1);
  EXPECT_EQ(recorder_.frames, (std::vector<int>{0, 1}));
  EXPECT_EQ(recorder_.loops, 0);
}

}  // namespace
}  // namespace engine
