/*
 * Steps a small world frame by frame to check how EchoFX leaves fading copies of a subject behind
 * it. The fixture gives a parented subject a sprite and points the effect at it; a test then sets
 * the timings, steps, and reads the pool's in-use and free lists. Timings go in before the step
 * that spawns, because the durations are taken at the first spawn. Pointers to copies are kept
 * past their release, which lets a test tell reuse from cloning.
 */
#include "game/stage/echo_fx.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Vector3;

class EchoFXTest : public engine::testing::WorldTest {
 protected:
  EchoFXTest() {
    parent_ = GameObject::Create("stage");
    subject_ = GameObject::Create("subject");
    subject_->GetTransform()->SetParent(parent_->GetTransform(), false);
    renderer_ = subject_->AddComponent<engine::SpriteRenderer>();
    renderer_->SetSortingOrder(5);
    renderer_->SetSprite(sprite_.get());
    echo_ = GameObject::Create("echo")->AddComponent<EchoFX>();
    echo_->subject = subject_;
    echo_->colorChange = {1, 0, 0, 1};
  }

  // Owned here, while the objects below are plain pointers the fixture does not delete. Member
  // initializers run before the constructor body, so the sprite exists when the body hands it to
  // the renderer.
  std::unique_ptr<engine::Sprite> sprite_ = engine::Sprite::Create(nullptr);
  GameObject* parent_;
  GameObject* subject_;
  engine::SpriteRenderer* renderer_;
  EchoFX* echo_;
};

TEST_F(EchoFXTest, IntervalZeroSpawnsEveryFrameAndTheFirstCopyClonesTheSubjectOneOrderBehind) {
  echo_->timeExist = 1;
  Step();
  ASSERT_EQ(echo_->Pool().InUseList().size(), 1u);
  GameObject* first = echo_->Pool().InUseList()[0].Get();
  EXPECT_EQ(first->GetTransform()->Parent(), parent_->GetTransform());
  const auto* copy = first->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(copy->SortingOrder(), 4);
  EXPECT_EQ(copy->GetSprite(), sprite_.get());
  EXPECT_FLOAT_EQ(copy->GetColor().r, 1);
  // The creation values: timeExist taken for both durations, no scale tween.
  EXPECT_FLOAT_EQ(echo_->timeMove, 1);
  EXPECT_FLOAT_EQ(echo_->timeScale, 1);
  // The second spawn, while the first still fades: the pool clones the first copy.
  renderer_->SetSortingOrder(9);
  Step();
  ASSERT_EQ(echo_->Pool().InUseList().size(), 2u);
  EXPECT_EQ(echo_->Pool().TemplateObject().Get(), first);
  EXPECT_EQ(echo_->Pool().InUseList()[1]->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 4);
  // timeExist changing later leaves the durations taken at the first spawn.
  echo_->timeExist = 3;
  Step();
  EXPECT_FLOAT_EQ(echo_->timeMove, 1);
}

TEST_F(EchoFXTest, TimerResetsAfterEachSpawnAndReleasedCopiesAreReusedInOrder) {
  echo_->timeBtwSpawns = 0.04f;  // a spawn every third frame at 60 fps
  echo_->timeExist = 0.02f;
  Step(2);
  EXPECT_TRUE(echo_->Pool().InUseList().empty());
  Step(1);
  ASSERT_EQ(echo_->Pool().InUseList().size(), 1u);
  GameObject* first = echo_->Pool().InUseList()[0].Get();
  // Two frames are about 0.033 s, past the 0.02 s life but short of the next spawn, which is due
  // on the third frame after the last.
  Step(2);  // faded: back in the pool, inactive
  EXPECT_TRUE(echo_->Pool().InUseList().empty());
  EXPECT_FALSE(first->ActiveSelf());
  Step(1);
  ASSERT_EQ(echo_->Pool().InUseList().size(), 1u);
  EXPECT_EQ(echo_->Pool().InUseList()[0].Get(), first);  // reused, not cloned
  EXPECT_TRUE(first->ActiveSelf());
}

TEST_F(EchoFXTest, CopiesDriftToZZeroAndScaleTargetZeroShrinksThem) {
  subject_->GetTransform()->SetLocalPosition({1, 2, 3});
  echo_->timeExist = 0.1f;
  echo_->relativePositionTarget = {0.5f, -1};
  echo_->scaleTarget = 0;
  echo_->timeBtwSpawns = 0.01f;
  Step(1, 0.02);  // one spawn
  // With the interval raised, the eight steps below (0.16 s, past the 0.1 s life) add no second
  // copy. The first ends at (1 + 0.5, 2 - 1), and its z goes from 3 to 0.
  echo_->timeBtwSpawns = 100;
  ASSERT_EQ(echo_->Pool().InUseList().size(), 1u);
  GameObject* copy = echo_->Pool().InUseList()[0].Get();
  Step(8, 0.02);
  EXPECT_EQ(copy->GetTransform()->LocalPosition(), (Vector3{1.5f, 1, 0}));
  EXPECT_EQ(copy->GetTransform()->LocalScale(), (Vector3{0, 0, 0}));
}

TEST_F(EchoFXTest, ADestroyedSubjectStopsSpawningWhileFadingCopiesStillReturn) {
  echo_->timeExist = 0.05f;
  Step();
  GameObject* first = echo_->Pool().InUseList()[0].Get();
  engine::DestroyImmediate(subject_);
  // Four frames, about 0.067 s, outlast the 0.05 s life. One entry in the free list also shows
  // that no further copy was made after the subject went.
  Step(4);
  EXPECT_TRUE(echo_->Pool().InUseList().empty());
  ASSERT_EQ(echo_->Pool().FreeList().size(), 1u);
  EXPECT_EQ(echo_->Pool().FreeList()[0].Get(), first);
  EXPECT_FALSE(first->ActiveSelf());
}

}  // namespace
}  // namespace tapline
