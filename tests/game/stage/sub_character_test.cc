#include "game/stage/sub_character.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

class SubCharacterTest : public engine::testing::WorldTest {
 protected:
  // A shadow whose animator stands in `state`, with renderers at `orders`.
  SubCharacter* Make(const std::string& state, const std::vector<int>& orders = {5}) {
    auto& controller = *controllers_.emplace_back(std::make_unique<engine::AnimatorController>());
    controller.states.resize(1);
    controller.states[0].name = state;
    controller.states[0].clip.name = state;
    controller.states[0].clip.length = 1;
    GameObject* go = GameObject::Create("Mira_Sub");
    go->SetActive(false);
    for (int order : orders) {
      GameObject* sprite = GameObject::Create("sprite");
      sprite->GetTransform()->SetParent(go->GetTransform(), false);
      sprite->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(order);
    }
    auto* animator = go->AddComponent<engine::Animator>();
    animator->ChangeController(&controller);
    auto* shadow = go->AddComponent<SubCharacter>();
    shadow->animator = animator;
    go->SetActive(true);
    return shadow;
  }

  std::vector<std::unique_ptr<engine::AnimatorController>> controllers_;
};

TEST_F(SubCharacterTest, HidesOnceBackAtRest) {
  const struct {
    std::string state;
    std::string curAnim;
    float alpha;
  } rows[] = {
      {"idle_stop 1", "Sing2", 0},  // a resting state, whatever curAnim holds
      {"Idle", "", 0},
      {"Sing2", "danceRight", 0},  // the last trigger was a dance
      {"Sing2", "IdleAlt", 0},
      {"Sing2", "Sing2", 1},            // still singing: keeps its alpha
      {"idle_stop 2", "MissNote1", 1},  // not one of the five names
  };
  for (const auto& row : rows) {
    SubCharacter* shadow = Make(row.state);
    shadow->curAnim = row.curAnim;
    Step();
    EXPECT_FLOAT_EQ(shadow->GetAlpha(), row.alpha) << row.state << " / " << row.curAnim;
  }
}

TEST_F(SubCharacterTest, SortingOrderWorksFromTheTopmostRenderer) {
  SubCharacter* shadow = Make("Idle", {3, 5, 7});
  shadow->SetSortingOrder(10);
  std::vector<int> orders;
  for (const auto& renderer : shadow->SpriteRenderers()) orders.push_back(renderer->SortingOrder());
  EXPECT_EQ(orders, (std::vector<int>{6, 8, 10}));
}

TEST_F(SubCharacterTest, CopyPropertyTakesSpotScaleAndColourButKeepsItsAlphaAndTime) {
  SubCharacter* shadow = Make("Sing0");
  Character* character = GameObject::Create("Mira")->AddComponent<Character>();
  character->GetTransform()->SetPosition({3, -2, 0});
  character->GetTransform()->SetLocalScale({-1.3f, 1.3f, 1});

  // Without colour records position and scale still follow.
  shadow->color = nullptr;
  shadow->CopyProperty(*character);
  EXPECT_EQ(shadow->GetTransform()->Position(), (engine::Vector3{3, -2, 0}));
  EXPECT_EQ(shadow->GetTransform()->LocalScale(), (engine::Vector3{-1.3f, 1.3f, 1}));

  VantorColor red;
  red.r = 1;
  red.g = red.b = 0;
  VantorColor record;
  record.r = record.g = record.b = 0.2f;
  record.a = 0.6f;
  record.time = 0.1f;
  character->color = &red;
  shadow->color = &record;
  shadow->CopyProperty(*character);
  EXPECT_FLOAT_EQ(record.r, 1);
  EXPECT_FLOAT_EQ(record.g, 0);
  EXPECT_FLOAT_EQ(record.a, 0.6f);
  EXPECT_FLOAT_EQ(record.time, 0.1f);
  Step(8);  // the fade takes 0.1 s
  const engine::Color shown = shadow->SpriteRenderers()[0]->GetColor();
  EXPECT_NEAR(shown.r, 1, 1e-4);
  EXPECT_NEAR(shown.g, 0, 1e-4);
  EXPECT_NEAR(shown.a, 0.6f, 1e-4);
}

}  // namespace
}  // namespace tapline
