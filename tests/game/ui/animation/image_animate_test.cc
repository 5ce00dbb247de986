/*
 * Steps sprite animations frame by frame and checks which sprite the image shows, how far the
 * frame index has run and whether the animation still counts as running. The fixture builds
 * started but idle animations over known sprites and turns the shown sprite back into its number.
 * Gathered time, looping, named lists and stopping are each tested on a single animation. The
 * check box tests then pair two animations as the on and off looks and switch between them.
 */
#include "game/ui/animation/image_animate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/animation/check_box_animation.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class ImageAnimateTest : public engine::testing::WorldTest {
 protected:
  ImageAnimateTest() {
    // The sprites share one texture and are told apart by address alone.
    for (int i = 0; i < 6; ++i) sprites_.push_back(engine::Sprite::Create(&texture_));
  }
  ~ImageAnimateTest() override { engine::Time::SetTimeScale(1); }

  // Gives sprites first to first + count - 1, so the sum must not pass 6: Frames(3, 3) is 3, 4, 5.
  ImageAnimate::SpriteList Frames(int first, int count) {
    ImageAnimate::SpriteList list;
    for (int i = first; i < first + count; ++i) list.emplace_back(sprites_[static_cast<size_t>(i)].get());
    return list;
  }
  // A started, idle animation over sprites 0..2 on a widget image.
  ImageAnimate* Make(float timeChange, bool loop, const std::string& name = "anim") {
    auto* go = engine::CreateUiObject(name);
    image_ = go->AddComponent<engine::UiImage>();
    auto* anim = go->AddComponent<ImageAnimate>();
    anim->spriteList = Frames(0, 3);
    anim->timeChange = timeChange;
    anim->isLoop = loop;
    // Set before the first step, because an animation that starts with autoPlay on begins to run
    // by itself. The step of 0 seconds then starts the component without gathering any time.
    anim->autoPlay = false;
    Step(1, 0);
    return anim;
  }
  // Index of the sprite on the image; -1 for none or a stranger.
  int Shown(const engine::UiImage* image) const {
    // Each Make call points image_ at the newest image, so a test with two animations has to keep
    // the first pointer itself.
    for (size_t i = 0; i < sprites_.size(); ++i)
      if (image->GetSprite() == sprites_[i].get()) return static_cast<int>(i);
    return -1;
  }
  // Steps frames of `dt` seconds, noting the frame shown after each.
  std::vector<int> Run(int frames, double dt) {
    std::vector<int> shown;
    for (int i = 0; i < frames; ++i) {
      Step(1, dt);
      shown.push_back(Shown(image_));
    }
    return shown;
  }

  // Declared before the sprites made from it, so it is destroyed after them.
  engine::Texture2D texture_{2, 2};
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  engine::UiImage* image_ = nullptr;
};

TEST_F(ImageAnimateTest, AOneShotRunShowsFrameZeroTwiceThenOneFramePerStepAndEndsOnTheLast) {
  ImageAnimate* anim = Make(0.25f, false);
  anim->Play();
  EXPECT_EQ(Shown(image_), 0);
  // A step needs more than 0.25 gathered seconds, so it comes on the third, fifth and seventh
  // frames. Each step shows the sprite at the index and then raises the index: the first shows
  // sprite 0 again, the third shows sprite 2 and leaves the index at 3.
  EXPECT_EQ(Run(8, 0.125), (std::vector<int>{0, 0, 0, 0, 1, 1, 2, 2}));
  EXPECT_EQ(anim->FrameIndex(), 3);
  EXPECT_FALSE(anim->IsAnimating());
}

TEST_F(ImageAnimateTest, StepTimingTable) {
  struct Case {
    const char* what;
    float timeScale;
    std::vector<double> frames;
    std::vector<int> frameIndex;  // after each rendered frame
  };
  // In the long gap, 1.0 gives one step and leaves 0.75. The next three frames leave 0.51, 0.27
  // and 0.03 after their steps, and the last gathers only 0.04, so the index stays at 4. Equal
  // time waits: 0.25 is not enough, 0.5 is.
  const std::vector<Case> cases = {
      {"equal time does not step", 1, {0.25, 0.25}, {0, 1}},
      {"a long gap steps once, its surplus one step per frame",
       1,
       {1.0, 0.01, 0.01, 0.01, 0.01},
       {1, 2, 3, 4, 4}},
      {"time scale 0 freezes", 0, {0.5, 0.5}, {0, 0}},
      {"time scale 2 gathers twice as fast", 2, {0.125, 0.125}, {0, 1}},
  };
  for (const Case& c : cases) {
    ImageAnimate* anim = Make(0.25f, true, c.what);
    anim->Play();
    engine::Time::SetTimeScale(c.timeScale);
    std::vector<int> indices;
    for (double dt : c.frames) {
      Step(1, dt);
      indices.push_back(anim->FrameIndex());
    }
    // Restored before the next case, whose Make and Play run at normal speed.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(indices, c.frameIndex) << c.what;
    engine::DestroyImmediate(anim->GetGameObject());
  }
}

TEST_F(ImageAnimateTest, ALoopRepeatsWithoutWrappingTheIndexUntilStop) {
  ImageAnimate* anim = Make(0.125f, true);
  anim->Play();
  EXPECT_EQ(Run(16, 0.0625), (std::vector<int>{0, 0, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0}));
  // Seven steps have run; the last one used index 6, and 6 modulo 3 is sprite 0.
  EXPECT_EQ(anim->FrameIndex(), 7) << "grows past the list length";
  anim->Stop();
  // Stop jumps to the last sprite of the list; the image held sprite 0 just before.
  EXPECT_EQ(Shown(image_), 2);
  EXPECT_FALSE(anim->IsAnimating());
  EXPECT_EQ(Run(4, 0.1), (std::vector<int>{2, 2, 2, 2}));
  anim->Play();
  EXPECT_EQ(Shown(image_), 0);
  EXPECT_TRUE(anim->IsAnimating());
}

TEST_F(ImageAnimateTest, NamedListsMatchExactlyElseTheDefaultListPlays) {
  ImageAnimate* anim = Make(0.25f, false);
  anim->dataList.push_back({"press", Frames(3, 3)});
  // The name differs only in case, so the default list plays and shows sprite 0, not 3.
  anim->Play("Press");
  EXPECT_EQ(Shown(image_), 0);
  anim->Play("press");
  EXPECT_EQ(Shown(image_), 3);
  EXPECT_EQ(anim->spriteList.size(), 3u);
  EXPECT_EQ(anim->spriteList[0].Get(), sprites_[0].get()) << "the default list is not changed";
  // The named list is still current: 5 modulo 3 is 2, and its entry 2 is sprite 5.
  anim->UpdateSprite(5);
  EXPECT_EQ(Shown(image_), 5) << "5 modulo 3 of the current list";
  anim->UpdateSpriteList(Frames(2, 2));
  EXPECT_EQ(Shown(image_), 2);
  EXPECT_EQ(anim->CurrentSprites().size(), 2u);
}

TEST_F(ImageAnimateTest, ClearingIsLoopMidRunEndsOnTheLastFrameOnlyWhileTheIndexIsInRange) {
  ImageAnimate* inRange = Make(1.0f, true, "in");
  // Kept because the second Make replaces image_.
  engine::UiImage* inImage = image_;
  ImageAnimate* past = Make(0.0625f, true, "past");
  inRange->Play();
  past->Play();
  // These 0.625 seconds are too short for the first animation's one-second step. The second steps
  // on every frame but the first, which makes 9.
  Run(10, 0.0625);
  ASSERT_EQ(inRange->FrameIndex(), 0);
  ASSERT_EQ(past->FrameIndex(), 9);
  inRange->isLoop = false;
  past->isLoop = false;
  const int pastShown = Shown(image_);
  // Another 3.75 seconds let the first animation take its three steps and finish. The second has
  // index 9 in a list of 3 and, no longer looping, cannot step again.
  Run(60, 0.0625);
  EXPECT_EQ(Shown(inImage), 2);
  EXPECT_FALSE(inRange->IsAnimating());
  EXPECT_EQ(Shown(image_), pastShown);
  EXPECT_TRUE(past->IsAnimating()) << "no further step runs, yet the flag stays";
}

TEST_F(ImageAnimateTest, AnInactiveObjectOrOneWithoutTargetsDoesNotStep) {
  ImageAnimate* anim = Make(0.1f, true);
  anim->Play();
  anim->GetGameObject()->SetActive(false);
  // Each frame lasts twice the step time, so an active animation would have moved on.
  Run(5, 0.2);
  EXPECT_EQ(anim->FrameIndex(), 0);

  // No image is attached, so the animation runs but has nothing to show and its index stays at 0.
  auto* bare = engine::GameObject::Create("bare")->AddComponent<ImageAnimate>();
  bare->spriteList = Frames(0, 3);
  bare->timeChange = 0.1f;
  Step(5, 0.2);
  EXPECT_EQ(bare->FrameIndex(), 0);
  EXPECT_TRUE(bare->IsAnimating()) << "autoPlay started it";
}

class CheckBoxTest : public ImageAnimateTest {
 protected:
  // The on look uses sprites 0 to 2 and the off look 3 to 5, so the number shown also tells the
  // look. Afterwards image_ is the off image and onImage_ the on image.
  CheckBoxAnimation* MakeBox() {
    auto* root = engine::CreateUiObject("box");
    auto* box = root->AddComponent<CheckBoxAnimation>();
    ImageAnimate* on = Make(0.1f, false, "on");
    onImage_ = image_;
    ImageAnimate* off = Make(0.1f, false, "off");
    off->UpdateSpriteList(Frames(3, 3));
    off->Stop();
    box->enable = on;
    box->disable = off;
    return box;
  }
  engine::UiImage* onImage_ = nullptr;
};

TEST_F(CheckBoxTest, InitShowsTheEndStateAndToggleAnimatesUnlessPaused) {
  CheckBoxAnimation* box = MakeBox();
  engine::UiImage* offImage = image_;
  box->Init(true);
  EXPECT_EQ(Shown(onImage_), 2) << "last frame at once";
  EXPECT_FALSE(box->enable->IsAnimating());
  EXPECT_TRUE(box->enable->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(box->disable->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Shown(offImage), 3) << "the hidden look is reset to its first frame";

  // No frame is stepped between these calls, so the checks see what Toggle does at once: the new
  // look starts at its first sprite, and the old one is reset and hidden.
  box->Toggle();
  EXPECT_FALSE(box->isEnable);
  EXPECT_TRUE(box->disable->IsAnimating());
  EXPECT_EQ(Shown(offImage), 3);
  EXPECT_EQ(Shown(onImage_), 0);
  EXPECT_FALSE(box->enable->GetGameObject()->ActiveSelf());

  // At scale 0 an animation would never gather time to finish, so Toggle must go straight to the
  // last sprite.
  engine::Time::SetTimeScale(0);
  box->Toggle();
  EXPECT_EQ(Shown(onImage_), 2) << "paused: the end state at once";
  EXPECT_FALSE(box->enable->IsAnimating());

  engine::Time::SetTimeScale(1);
  box->Toggle();
  // Asks for the state the box is already moving to, while that animation is still running.
  box->Init(false);
  EXPECT_TRUE(box->disable->IsAnimating()) << "Init does not stop a running animation";
}

}  // namespace
}  // namespace tapline
