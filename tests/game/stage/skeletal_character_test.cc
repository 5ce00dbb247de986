#include "game/stage/skeletal_character.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/game_config.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::Color;
using engine::GameObject;

// Counts the skeleton's colour writes.
class CountingSkeletal : public SkeletalCharacter {
 public:
  std::vector<int> sung;
  void Sing(int index) override {
    sung.push_back(index);
    SkeletalCharacter::Sing(index);
  }
};

class SkeletalCharacterTest : public engine::testing::WorldTest {
 protected:
  template <class T = SkeletalCharacter>
  T* Make(const std::vector<std::string>& triggers) {
    auto& controller = *controllers_.emplace_back(std::make_unique<engine::AnimatorController>());
    controller.states.resize(1);
    controller.states[0].name = "Idle";
    controller.states[0].clip.name = "Idle";
    controller.states[0].clip.length = 1;
    for (const std::string& t : triggers)
      controller.parameters.push_back({t, engine::AnimatorParameterType::Trigger});
    GameObject* go = GameObject::Create("Vex");
    go->SetActive(false);
    skeleton_ = go->AddComponent<engine::SkeletonAnimation>();
    skeleton_->SetBounds({{1, 2}, {4, 6}});
    auto* animator = go->AddComponent<engine::Animator>();
    animator->ChangeController(&controller);
    T* character = go->AddComponent<T>();
    character->animator = animator;
    go->SetActive(true);
    Step();  // start
    return character;
  }

  std::vector<std::unique_ptr<engine::AnimatorController>> controllers_;
  engine::SkeletonAnimation* skeleton_ = nullptr;
};

TEST_F(SkeletalCharacterTest, CreationKeepsTheBaseDefaults) {
  SkeletalCharacter* character = Make({});
  EXPECT_EQ(character->BeatsPerIdle(), 2);
  EXPECT_TRUE(character->SpriteRenderers().empty());
  EXPECT_EQ(character->materialMiss.Get(), nullptr);
  ASSERT_NE(character->color.Get(), nullptr);
  EXPECT_EQ(skeleton_->GetColor(), Color::White());
  EXPECT_TRUE(skeleton_->Enabled());
}

TEST_F(SkeletalCharacterTest, SingFoldsHighLanesAndTintsEachTime) {
  auto* character = Make<CountingSkeletal>({"Sing1", "Sing3", "MissNote2", "SingLongEnd1"});
  VantorColor blue;
  blue.r = 0;
  blue.g = 0;
  character->color = &blue;
  character->Sing(5);
  EXPECT_EQ(character->sung, (std::vector<int>{5, 1}));
  EXPECT_TRUE(character->animator->IsTriggerSet("Sing1"));
  EXPECT_TRUE(character->curAnim.empty());  // straight to the animator
  EXPECT_EQ(skeleton_->GetColor(), blue.ToColor());

  // A character turned to the other side mirrors lane 0.
  character->isSwapCharacter = true;
  character->Sing(0);
  EXPECT_TRUE(character->animator->IsTriggerSet("Sing3"));

  // A miss tints whether or not its trigger exists, and lanes above 3 are not folded.
  character->MissNote(6);
  EXPECT_FALSE(character->animator->IsTriggerSet("MissNote2"));
  EXPECT_EQ(skeleton_->GetColor(), character->colorChangeWhenMiss);
  // A long note's end keeps the miss tint.
  character->SingLongEnd(1);
  EXPECT_TRUE(character->animator->IsTriggerSet("SingLongEnd1"));
  EXPECT_EQ(skeleton_->GetColor(), character->colorChangeWhenMiss);
  EXPECT_FALSE(character->IsHoldingLongNote());
}

TEST_F(SkeletalCharacterTest, AlphaColourOrderAndPositions) {
  SkeletalCharacter* character = Make({"Sing0"});
  character->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(character->GetAlpha(), 0.5f);
  character->Sing(0);
  EXPECT_FLOAT_EQ(character->GetAlpha(), 1);
  character->SetColor(nullptr);
  EXPECT_EQ(skeleton_->GetColor(), Color::White());

  character->SetSortingOrder(-3);
  EXPECT_EQ(character->GetSortingOrder(), -3);  // unclamped
  character->offsetShowCam = 2;
  EXPECT_EQ(character->GetLeftPosition(), (engine::Vector3{-1, 2, 0}));
  EXPECT_EQ(character->GetRightPosition(), (engine::Vector3{3, 2, 0}));
  EXPECT_EQ(character->GetBottomPosition(), (engine::Vector3{1, -1, 0}));
}

TEST_F(SkeletalCharacterTest, HiddenCharactersStillAnimate) {
  const int shown = GameConfig::IS_SHOW_CHARACTER;
  GameConfig::IS_SHOW_CHARACTER = 0;
  SkeletalCharacter* character = Make({"Idle"});
  GameConfig::IS_SHOW_CHARACTER = shown;
  EXPECT_FALSE(skeleton_->Enabled());
  character->Idle(120);
  EXPECT_TRUE(character->animator->IsTriggerSet("Idle"));
}

TEST_F(SkeletalCharacterTest, ANamedAnimationLocksIdle) {
  SkeletalCharacter* character = Make({"Idle"});
  character->PlayAnimationByName("Idle");
  ASSERT_TRUE(character->IsPlayingNamedAnimation());
  const float speed = character->IdleSpeed();
  character->Idle(90);
  EXPECT_FALSE(character->animator->IsTriggerSet("Idle"));
  EXPECT_FLOAT_EQ(character->IdleSpeed(), speed);
}

}  // namespace
}  // namespace tapline
