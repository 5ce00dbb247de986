/*
 * Steps a test world through set times and checks which sprite a SpriteAnimation has put on the
 * SpriteRenderer beside it. The clips are cut from one strip of distinct sprites, so comparing
 * pointers tells both which clip is showing and which of its frames.
 */
#include "engine/anim/sprite_animation.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/engine/anim/sprite_strip.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class SpriteAnimationTest : public testing::WorldTest {
 protected:
  // Frames start at 0, 0.1 and 0.2 s and the clip lasts 0.3 s, so the last frame holds as long as
  // the others. The strip has six sprites, so firstFrame must lie in 0 to 3.
  SpriteClip Clip(std::string name, int firstFrame, bool loop) {
    SpriteClip clip;
    clip.name = std::move(name);
    clip.loop = loop;
    clip.length = 0.3f;
    for (int i = 0; i < 3; ++i) clip.frames.push_back({frames_[firstFrame + i], 0.1f * i});
    return clip;
  }

  testing::SpriteStrip frames_{6};
};

TEST_F(SpriteAnimationTest, PlaysTheDefaultClipThenStops) {
  GameObject* go = GameObject::Create("Flag");
  SpriteRenderer* renderer = go->AddComponent<SpriteRenderer>();
  SpriteAnimation* animation = go->AddComponent<SpriteAnimation>();
  animation->AddClip(Clip("wave", 0, false));
  animation->AddClip(Clip("flap", 3, true));
  EXPECT_FALSE(animation->IsPlaying());

  ASSERT_TRUE(animation->Play());
  EXPECT_TRUE(animation->IsPlaying("wave")) << "the first clip is the default";
  EXPECT_EQ(renderer->GetSprite(), frames_[0]);
  Step(1, 0.15);
  EXPECT_EQ(renderer->GetSprite(), frames_[1]);
  // 0.15 + 0.2 = 0.35 s, past the 0.3 s end.
  Step(1, 0.2);
  EXPECT_FALSE(animation->IsPlaying()) << "a clip that does not loop ends";
  EXPECT_EQ(renderer->GetSprite(), frames_[2]) << "on its last frame";

  animation->SetDefaultClip("flap");
  ASSERT_TRUE(animation->Play());
  // The loop wraps 0.35 s to 0.05 s, inside its first frame.
  Step(1, 0.35);
  EXPECT_TRUE(animation->IsPlaying("flap"));
  EXPECT_EQ(renderer->GetSprite(), frames_[3]) << "0.35 s of a 0.3 s loop";
  animation->Stop();
  Step(1, 0.1);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_EQ(renderer->GetSprite(), frames_[3]) << "stopped where it was";

  LogCapture log;
  EXPECT_FALSE(animation->Play("missing"));
  EXPECT_TRUE(log.Contains("no clip 'missing'", LogLevel::kWarning));
}

TEST_F(SpriteAnimationTest, PlaysAutomaticallyWhenAsked) {
  GameObject* go = GameObject::Create("Torch");
  SpriteRenderer* renderer = go->AddComponent<SpriteRenderer>();
  SpriteAnimation* animation = go->AddComponent<SpriteAnimation>();
  animation->AddClip(Clip("burn", 3, true));
  animation->SetPlayAutomatically(true);
  // Nothing calls Play here; 0.15 s falls in the second frame, 3 + 1 = 4.
  Step(1, 0.15);
  EXPECT_TRUE(animation->IsPlaying("burn"));
  EXPECT_EQ(renderer->GetSprite(), frames_[4]);
}

}  // namespace
}  // namespace engine
