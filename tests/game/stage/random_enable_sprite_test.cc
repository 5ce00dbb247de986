/*
 * Checks the component that puts a randomly picked sprite on a renderer, either at once or after a
 * delay. The delayed form blanks the renderer first and sets the pick later, so the tests step the
 * world to move its clock and deactivate the object to cut the wait short.
 */
#include "game/stage/random_enable_sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

class RandomEnableSpriteTest : public engine::testing::WorldTest {
 protected:
  RandomEnableSpriteTest() {
    // Frame 2 is what the renderer shows at first and is never put in a pick list, so seeing it
    // later means nothing was changed.
    for (int i = 0; i < 3; ++i) frames_.push_back(engine::Sprite::Create(nullptr));
    GameObject* go = GameObject::Create("decoration");
    renderer_ = go->AddComponent<engine::SpriteRenderer>();
    renderer_->SetSprite(frames_[2].get());
    component_ = go->AddComponent<RandomEnableSprite>();
    component_->spriteRenderer = renderer_;
  }

  // Owns the sprites; the renderer and the pick lists are given bare pointers to them.
  std::vector<std::unique_ptr<engine::Sprite>> frames_;
  engine::SpriteRenderer* renderer_;
  RandomEnableSprite* component_;
};

TEST_F(RandomEnableSpriteTest, InstantShowsAPickAtOnce) {
  component_->sprites = {frames_[0].get()};
  for (int i = 0; i < 3; ++i) {
    component_->RandomEnableSpriteInstant();
    EXPECT_EQ(renderer_->GetSprite(), frames_[0].get());
  }
  // The pick is random, so the loop checks only that each result comes from the list, not how
  // often either appears.
  component_->sprites = {frames_[0].get(), frames_[1].get()};
  for (int i = 0; i < 20; ++i) {
    component_->RandomEnableSpriteInstant();
    EXPECT_TRUE(renderer_->GetSprite() == frames_[0].get() || renderer_->GetSprite() == frames_[1].get());
  }
}

TEST_F(RandomEnableSpriteTest, EmptyListOrTooFewDelaysChangeNothing) {
  component_->RandomEnableSpriteInstant();
  component_->RandomEnableSpriteWithDelay();
  EXPECT_EQ(renderer_->GetSprite(), frames_[2].get());
  component_->sprites = {frames_[0].get()};
  component_->RandomEnableSpriteWithDelay();  // no delay for the pick: logged, nothing blanked
  EXPECT_EQ(renderer_->GetSprite(), frames_[2].get());
}

TEST_F(RandomEnableSpriteTest, DelayedBlanksAtOnceAndSetsAfterScaledTime) {
  component_->sprites = {frames_[0].get()};
  component_->timeDelays = {0.1f};
  component_->RandomEnableSpriteWithDelay();
  EXPECT_EQ(renderer_->GetSprite(), nullptr);
  // At 60 steps a second, three steps are 0.05 seconds, short of the 0.1 delay; the five more
  // below make about 0.13 and pass it.
  Step(3);
  EXPECT_EQ(renderer_->GetSprite(), nullptr);
  Step(5);
  EXPECT_EQ(renderer_->GetSprite(), frames_[0].get());

  // Deactivated during the wait: the wait ends with it and the renderer stays blank.
  component_->RandomEnableSpriteWithDelay();
  component_->GetGameObject()->SetActive(false);
  Step(10);
  // Activating again must not resume the wait: these ten steps alone, about 0.17 seconds, would
  // have been enough for the sprite to appear.
  component_->GetGameObject()->SetActive(true);
  Step(10);
  EXPECT_EQ(renderer_->GetSprite(), nullptr);
}

}  // namespace
}  // namespace tapline
