/*
 * Drives one stream component through refused addresses, a local audio file, a local video clip,
 * stalled reads and damaged files. The fixture turns the component's two events into a ready count
 * and a list of error texts. Each test calls Preload, steps the world so that the outcome can
 * arrive, then checks those two records together with the stream's own state. Both records last
 * for a whole test, so the tests that loop over several inputs clear the error list at the start
 * of each round.
 */
#include "engine/video/video_site_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "tests/engine/audio/audio_world_test.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/video/video_fixtures.h"

namespace engine {
namespace {

class VideoSiteStreamTest : public testing::AudioWorldTest {
 protected:
  void SetUp() override {
    UseDevice();
    stream_ = GameObject::Create("stream")->AddComponent<VideoSiteStream>();
    stream_->ReadyToStart().Add([this](VideoSiteStream&) { ++ready_; });
    stream_->LoadError().Add(
        [this](VideoSiteStream&, const std::string& message) { errors_.push_back(message); });
  }

  // Can hold for one preload per test: ready_ is not reset, so a second successful load would make
  // it 2 and the result false.
  bool Loaded() {
    return testing::StepUntil(*world_, [&] { return !stream_->IsLoading(); }) && ready_ == 1 &&
           errors_.empty();
  }

  testing::TempFolder folder_;
  VideoSiteStream* stream_ = nullptr;
  int ready_ = 0;
  std::vector<std::string> errors_;
};

TEST_F(VideoSiteStreamTest, RemotePagesAreRefused) {
  LogCapture log;
  // The last address has the file scheme but names a host, "elsewhere", and must be refused like
  // the web pages.
  for (const char* url : {"https://videos.example.com/watch?v=abc&token=t0ken", "http://127.0.0.1:9/page",
                          "file://elsewhere/song.ogg"}) {
    errors_.clear();
    stream_->Preload(url);
    EXPECT_TRUE(stream_->IsLoading());
    // The refusal arrives in the step after Preload, not inside the call, so the stream still
    // counts as loading until here.
    Step();
    ASSERT_EQ(errors_, (std::vector<std::string>{VideoSiteStream::kUnavailable})) << url;
    EXPECT_FALSE(stream_->IsLoading());
    EXPECT_FALSE(stream_->IsReady());
    EXPECT_EQ(stream_->Title(), "");
    stream_->Play();
    EXPECT_FALSE(stream_->IsPlaying());
  }
  EXPECT_EQ(ready_, 0);
  EXPECT_FALSE(log.Contains("t0ken"));
}

TEST_F(VideoSiteStreamTest, PlaysALocalAudioFile) {
  const auto wav = testing::WavBytes({.frequency = kRate}, testing::Tone(kRate, 1, 3 * kRate));
  ASSERT_TRUE(Files::WriteAllBytes(folder_ / "Demo Song.wav", wav, folder_));
  stream_->Preload((folder_ / "Demo Song.wav").string());
  ASSERT_TRUE(Loaded()) << (errors_.empty() ? "" : errors_[0]);
  EXPECT_EQ(stream_->Title(), "Demo Song");
  EXPECT_NEAR(stream_->Duration(), 3, 1e-6);
  EXPECT_FALSE(stream_->IsPlaying()) << "ready, not started";
  EXPECT_FALSE(stream_->HasPlayed());

  stream_->Play();
  EXPECT_TRUE(stream_->IsPlaying());
  EXPECT_TRUE(stream_->HasPlayed());
  Step(30);
  EXPECT_GT(stream_->Time(), 0);
  stream_->Seek(2);
  EXPECT_FLOAT_EQ(stream_->Time(), 2);
  stream_->Pause();
  EXPECT_FALSE(stream_->IsPlaying());
  EXPECT_TRUE(stream_->HasPlayed()) << "a pause keeps the mark";
  const double paused = stream_->Time();
  Step(10);
  EXPECT_EQ(stream_->Time(), paused);
  // Nothing steps the world after this call, so Preload itself has to clear the mark.
  stream_->Preload((folder_ / "Demo Song.wav").string());
  EXPECT_FALSE(stream_->HasPlayed()) << "a new preload clears it";
}

TEST_F(VideoSiteStreamTest, PlaysALocalVideoClip) {
  // 5 frames at 10 per second last 0.5 seconds, as long as the audio. Frames count from 0, so
  // playback ends on frame 4.
  testing::WriteClipFile(folder_ / "Intro.clip", {.frames = 5, .frameRate = 10, .audioSeconds = 0.5});
  stream_->Preload("file://" + (folder_ / "Intro.clip").string());
  ASSERT_TRUE(Loaded()) << (errors_.empty() ? "" : errors_[0]);
  EXPECT_EQ(stream_->Title(), "Intro");
  EXPECT_DOUBLE_EQ(stream_->Duration(), 0.5);
  auto* player = stream_->GetComponent<VideoPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->OutputTexture(), nullptr);

  stream_->Seek(0.2);
  EXPECT_DOUBLE_EQ(stream_->Time(), 0.2);
  stream_->Play();
  EXPECT_TRUE(stream_->IsPlaying());
  Step(60);
  EXPECT_FALSE(stream_->IsPlaying()) << "played to the end";
  EXPECT_EQ(player->Frame(), 4);
}

TEST_F(VideoSiteStreamTest, APreloadThatNeverFinishesTimesOutOnce) {
  for (const char* name : {"stalled.ogg", "stalled.clip"}) {
    errors_.clear();
    testing::StalledPipe pipe(folder_ / name);
    stream_->Preload(pipe.Path().string());
    EXPECT_EQ(stream_->Title(), "stalled");
    // The time limit must fall after step 290 and no later than step 305; the 400 steps that
    // follow must not report it again.
    Step(290);
    EXPECT_TRUE(stream_->IsLoading()) << name;
    Step(15);
    EXPECT_EQ(errors_.size(), 1u) << name;
    EXPECT_FALSE(stream_->IsLoading());
    Step(400);
    EXPECT_EQ(errors_.size(), 1u) << name;
  }
  EXPECT_EQ(ready_, 0);
}

TEST_F(VideoSiteStreamTest, ADamagedLocalFileIsALoadError) {
  for (const char* name : {"broken.ogg", "broken.clip"}) {
    errors_.clear();
    ASSERT_TRUE(Files::WriteAllText(folder_ / name, "this is no media", folder_));
    stream_->Preload((folder_ / name).string());
    EXPECT_TRUE(testing::StepUntil(*world_, [&] { return !stream_->IsLoading(); }));
    ASSERT_EQ(errors_.size(), 1u) << name;
    // A damaged file needs a message of its own, distinct from the one for a refused address.
    EXPECT_NE(errors_[0], VideoSiteStream::kUnavailable);
  }
}

}  // namespace
}  // namespace engine
