/*
 * Activates an object holding a TimedVideoObject twice and checks that each time it plays its
 * clip, stays a second longer and then deactivates itself.
 */
#include "engine/video/timed_video_object.h"

#include <gtest/gtest.h>

#include "engine/video/video_player.h"
#include "tests/engine/video/video_fixtures.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class TimedVideoObjectTest : public testing::WorldTest {};

TEST_F(TimedVideoObjectTest, PlaysForTheClipsLengthPlusASecondThenHides) {
  auto clip = VideoClip::FromBytes("burst", testing::ClipBytes({.frames = 6, .frameRate = 12})).Value();
  auto* go = GameObject::Create("burst");
  go->SetActive(false);
  auto* timed = go->AddComponent<TimedVideoObject>();
  timed->SetClip(clip.get());
  int ends = 0;

  for (int round = 0; round < 2; ++round) {
    go->SetActive(true);
    auto* player = go->GetComponent<VideoPlayer>();
    ASSERT_NE(player, nullptr);
    // The player survives deactivation, so one subscription serves both rounds; a second would
    // count the next end twice.
    if (round == 0) player->LoopPointReached().Add([&](VideoPlayer&) { ++ends; });
    ASSERT_TRUE(testing::StepUntil(*world_, [&] { return player->IsPlaying(); }));
    // Six frames at 12 per second last 0.5 s, plus 1 s makes 1.5 s. After 88 frames the object
    // still shows, and after 91 it is hidden.
    Step(88);  // 1.5 s is 90 frames
    EXPECT_TRUE(go->ActiveSelf()) << "round " << round;
    EXPECT_FALSE(player->IsPlaying()) << "the clip itself is over";
    Step(3);
    EXPECT_FALSE(go->ActiveSelf()) << "round " << round;
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_EQ(ends, round + 1);
  }
}

}  // namespace
}  // namespace engine
