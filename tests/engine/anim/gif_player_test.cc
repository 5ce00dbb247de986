/*
 * Checks GIF playback from encoded bytes to the sprite on a renderer. The fixture queues decodes
 * through Play, which logs the callbacks as strings in events_; FinishPending then completes the
 * decodes, and Step moves the world's time so that frames advance. The tests compare frame, time
 * and sprite at chosen moments, and cover replay by name, decode order, limits, errors and
 * clearing.
 */
#include "engine/anim/gif_player.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/engine/anim/gif_fixtures.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

using testing::GifSpec;
using testing::MakeGif;

// One pixel is enough to tell frames apart, since the fixture GIFs fill each frame with a single
// colour.
Color32 ColorOf(const GifPlayback& playback, int frame) {
  return playback.FrameSprite(frame)->GetTexture()->GetPixel32(0, 0);
}

// Restarts a playback in its frame's update, as a beat does: `alreadyRun` seconds in.
class RestartInFrame : public Component {
 public:
  GifPlayback* playback = nullptr;
  float alreadyRun = 0;
  void Update() override {
    // The null renderer leaves the playback on the one it already has; the restart test still
    // finds its frames on renderer_ afterwards.
    if (playback) playback->Restart(nullptr, alreadyRun);
    // Cleared so that one assignment gives one restart; otherwise each later step would restart
    // the playback again and its time could not move on.
    playback = nullptr;
  }
  static void Describe(TypeBuilder<RestartInFrame>& /*type*/) {}
};

class GifPlayerTest : public testing::WorldTest {
 protected:
  GifPlayerTest() { renderer_ = GameObject::Create("Banner")->AddComponent<SpriteRenderer>(); }

  GifPlayer& Player() { return World::Current().Service<GifPlayer>(); }
  // Plays and records the callbacks as "<name> <progress>" and "<name> error: <message>".
  void Play(const std::vector<uint8_t>& bytes, const std::string& name, SpriteRenderer* renderer = nullptr) {
    Player().Play(
        bytes, renderer ? renderer : renderer_, name,
        [this, name](float progress) {
          // The cast drops the fraction, so progress below 1 is logged as 0 and only a finished
          // decode as 1.
          events_.push_back(name + " " + std::to_string(static_cast<int>(progress)));
        },
        [this, name](const std::string& message) { events_.push_back(name + " error: " + message); });
  }

  // Frames of 0.1, 0.2 and 0.3 s make a pass of 0.6 s: red until 0.1, green until 0.3, then blue.
  const std::vector<uint8_t> threeFrames_ = MakeGif({2, 2, {{0, 10}, {1, 20}, {2, 30}}, 1});
  SpriteRenderer* renderer_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(GifPlayerTest, FramesFollowTheirDelaysForEveryPass) {
  Play(threeFrames_, "flag");
  Player().FinishPending();
  EXPECT_EQ(events_, (std::vector<std::string>{"flag 0", "flag 1"}));
  GifPlayback* playback = Player().Get("flag");
  ASSERT_NE(playback, nullptr);
  ASSERT_EQ(playback->FrameCount(), 3);
  EXPECT_FLOAT_EQ(playback->TimeLength(), 0.6f);
  EXPECT_FLOAT_EQ(playback->FrameDelay(1), 0.2f);
  EXPECT_EQ(ColorOf(*playback, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(ColorOf(*playback, 1), (Color32{0, 255, 0, 255}));
  // The first frame is on the renderer as soon as the decode finishes, before any step.
  EXPECT_EQ(renderer_->GetSprite(), playback->FrameSprite(0));

  // A loop count of 1 plays two passes of 0.6 s, then holds the last frame.
  struct Moment {
    double step;
    int frame;
    bool playing;
  } moments[] = {{0.05, 0, true}, {0.1, 1, true}, {0.2, 2, true},
                 {0.3, 0, true},  {0.5, 2, true}, {0.1, 2, false}};
  // Steps add up: the times reached are 0.05, 0.15, 0.35, 0.65, 1.15 and 1.25 s. 0.65 is 0.05 into
  // the second pass, so frame 0 again; 1.25 is past the end at 1.2, so the last frame stays and
  // playing is false.
  for (const Moment& m : moments) {
    Step(1, m.step);
    EXPECT_EQ(playback->CurrentFrame(), m.frame) << "at " << playback->Time();
    EXPECT_EQ(playback->IsPlaying(), m.playing) << "at " << playback->Time();
    EXPECT_EQ(renderer_->GetSprite(), playback->FrameSprite(m.frame));
  }

  playback->SetSpeed(2);
  playback->Restart();
  // At double speed 0.1 s of world time counts as 0.2 s, inside frame 1's span of 0.1 to 0.3.
  Step(1, 0.1);
  EXPECT_EQ(playback->CurrentFrame(), 1) << "twice as fast";
  Player().Stop("flag");
  // Without the stop this step would add a full second of playback time, so an unchanged frame
  // shows that time stands still.
  Step(1, 0.5);
  EXPECT_EQ(playback->CurrentFrame(), 1);
}

TEST_F(GifPlayerTest, ARestartInAFrameShowsWhatItHadRunAtThatFrameAndTheFrameAddsNothing) {
  Play(threeFrames_, "flag");  // frames of 0.1, 0.2 and 0.3 s
  Player().FinishPending();
  GifPlayback* playback = Player().Get("flag");
  ASSERT_NE(playback, nullptr);
  auto* restarter = GameObject::Create("Beat")->AddComponent<RestartInFrame>();
  struct Row {
    float alreadyRun;
    int frame;
  };
  // The last row runs into the second of its two passes.
  for (const Row& row : {Row{0, 0}, Row{0.25f, 1}, Row{0.65f, 0}}) {
    SCOPED_TRACE(row.alreadyRun);
    // Moves the playback away from its start or last restart point, so that the checks below can't
    // pass on a leftover time.
    Step(1, 0.2);
    restarter->playback = playback;
    restarter->alreadyRun = row.alreadyRun;
    Step(1, 0.05);
    EXPECT_NEAR(playback->Time(), row.alreadyRun, 1e-5f) << "its frame of 0.05 s added nothing";
    EXPECT_EQ(playback->CurrentFrame(), row.frame);
    EXPECT_EQ(renderer_->GetSprite(), playback->FrameSprite(row.frame));
    Step(1, 0.1);
    // Time counts on across passes instead of wrapping: the last row reaches 0.75, not 0.15.
    EXPECT_NEAR(playback->Time(), row.alreadyRun + 0.1f, 1e-5f) << "the next frame moves it on";
  }
}

TEST_F(GifPlayerTest, PlayingAKnownNameRestartsWithoutDecoding) {
  Play(threeFrames_, "flag");
  Player().FinishPending();
  Step(1, 0.15);
  ASSERT_EQ(Player().Get("flag")->CurrentFrame(), 1);

  SpriteRenderer* other = GameObject::Create("Other")->AddComponent<SpriteRenderer>();
  events_.clear();
  // These bytes are no GIF, so a decode would log an error; a lone "flag 1" means the frames
  // already held were used again.
  Play({'n', 'o', 't', ' ', 'a', ' ', 'g', 'i', 'f'}, "flag", other);
  EXPECT_EQ(events_, (std::vector<std::string>{"flag 1"})) << "no decode, no error";
  EXPECT_FALSE(Player().IsDecoding("flag"));
  GifPlayback* playback = Player().Get("flag");
  EXPECT_EQ(playback->CurrentFrame(), 0);
  EXPECT_EQ(playback->Renderer(), other);
  EXPECT_EQ(other->GetSprite(), playback->FrameSprite(0));
}

TEST_F(GifPlayerTest, DecodesOneAtATimeInOrder) {
  SpriteRenderer* later = GameObject::Create("Later")->AddComponent<SpriteRenderer>();
  Play(threeFrames_, "a");
  Play(MakeGif({2, 2, {{3, 10}}, std::nullopt}), "b");
  Play({}, "b", later);  // still waiting: takes the newest renderer, without another decode
  EXPECT_EQ(Player().PendingCount(), 2u);
  EXPECT_TRUE(Player().IsDecoding("b"));
  // Only the decode at the head of the queue has reported; "b" stays silent until "a" is done.
  EXPECT_EQ(events_, (std::vector<std::string>{"a 0"}));
  Player().FinishPending();
  EXPECT_EQ(events_, (std::vector<std::string>{"a 0", "a 1", "b 0", "b 1"}));
  ASSERT_NE(Player().Get("b"), nullptr);
  EXPECT_EQ(later->GetSprite(), Player().Get("b")->FrameSprite(0));
  // A file without a loop block reads back as -1.
  EXPECT_EQ(Player().Get("b")->LoopCount(), -1);
}

TEST_F(GifPlayerTest, FilesOverTheCapsOrBrokenAreReported) {
  GifLimits tinyFile, smallCanvas, fewFrames;
  tinyFile.maxBytes = 16;
  smallCanvas.maxDimension = 4;
  fewFrames.maxFrames = 2;
  struct Case {
    GifLimits limits;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {tinyFile, threeFrames_, "bytes is over the cap of 16"},
      {smallCanvas, MakeGif({8, 8, {{0, 10}}, std::nullopt}), "the canvas is 8x8"},
      {fewFrames, threeFrames_, "more than 2 frames"},
      {{}, {'G', 'I', 'F', '8', '9', 'a', 0, 0}, "GIF"},
  };
  LogCapture log;
  // The cases can share one name because a failed decode leaves nothing under it, so each Play
  // decodes afresh.
  for (const Case& c : cases) {
    events_.clear();
    // The limits are set before Play, and each case replaces those of the case before; the last
    // one returns to the defaults so that only its cut-off header can fail.
    Player().SetLimits(c.limits);
    Play(c.bytes, "bad");
    Player().FinishPending();
    ASSERT_FALSE(events_.empty());
    EXPECT_NE(events_.back().find(std::string("bad error: ")), std::string::npos) << events_.back();
    EXPECT_NE(events_.back().find(c.error), std::string::npos) << events_.back();
    EXPECT_EQ(Player().Get("bad"), nullptr);
  }
  EXPECT_TRUE(log.Contains("GIF 'bad'", LogLevel::kWarning));
}

TEST_F(GifPlayerTest, ClearFreesFramesAndDropsDecodes) {
  Play(threeFrames_, "flag");
  Player().FinishPending();
  // Ref turns false once its sprite is destroyed, which lets the test see the frames go without
  // touching freed memory.
  Ref<Sprite> shown(renderer_->GetSprite());
  ASSERT_TRUE(shown);
  Player().Clear("flag");
  EXPECT_EQ(Player().Get("flag"), nullptr);
  EXPECT_FALSE(shown) << "the frames went with it";
  EXPECT_EQ(renderer_->GetSprite(), nullptr);

  Play(threeFrames_, "a");
  Play(threeFrames_, "b");
  // Drops the decode at the head while "b" still waits behind it; ClearAll then takes the rest,
  // and FinishPending must bring neither back.
  Player().Clear("a");
  Player().ClearAll();
  Player().FinishPending();
  EXPECT_EQ(Player().Get("a"), nullptr);
  EXPECT_EQ(Player().Get("b"), nullptr);
  EXPECT_EQ(Player().PendingCount(), 0u);
}

}  // namespace
}  // namespace engine
