/*
 * Tests the shadow that sings a group's second note behind its character. The fixture builds a
 * shadow around a one-state animator, so a test picks the state and curAnim and then steps a frame
 * to see whether the shadow hides. Further tests cover the sorting order and CopyProperty, which
 * carries a character's placement and colour over to its shadow. The last one places a built-in
 * stage, has character and shadow sing different lanes, and compares captured frames with the
 * shadow on and off.
 */
#include "game/stage/sub_character.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/image/image.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/catalogue/song.h"
#include "game/chart/box_base_data.h"
#include "game/scenes/built_in_stages.h"
#include "game/scenes/character_content.h"
#include "game/stage/echo_fx.h"
#include "game/stage/map_data.h"
#include "tests/game/stage/stage_screenshot.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

class SubCharacterTest : public engine::testing::WorldTest {
 protected:
  // A shadow whose animator stands in `state`, with renderers at `orders`.
  SubCharacter* Make(const std::string& state, const std::vector<int>& orders = {5}) {
    // The animator is handed this controller's address. Holding it by unique_ptr keeps that
    // address fixed when a later Make call grows the vector.
    auto& controller = *controllers_.emplace_back(std::make_unique<engine::AnimatorController>());
    controller.states.resize(1);
    controller.states[0].name = state;
    controller.states[0].clip.name = state;
    controller.states[0].clip.length = 1;
    GameObject* go = GameObject::Create("Mira_Sub");
    // The object stays inactive while it is put together, so the shadow wakes with its animator
    // field set and its child renderers in place.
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

// A shadow goes to alpha 0 when either its animator state or curAnim is one of the resting or
// dance names. "Sing2" with curAnim "danceRight" hides although the state is still singing, while
// "Sing2" with "Sing2" stays at 1. The match is on exact names: "idle_stop 1" hides, "idle_stop 2"
// doesn't.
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
    // One frame is enough for the shadow to act on its state; the fade time plays no part here.
    Step();
    EXPECT_FLOAT_EQ(shadow->GetAlpha(), row.alpha) << row.state << " / " << row.curAnim;
  }
}

// The highest renderer lands on the requested order and the others keep their distance from it.
// Here the shift is 10 - 7 = 3, so 3, 5 and 7 become 6, 8 and 10.
TEST_F(SubCharacterTest, SortingOrderWorksFromTheTopmostRenderer) {
  SubCharacter* shadow = Make("Idle", {3, 5, 7});
  shadow->SetSortingOrder(10);
  std::vector<int> orders;
  for (const auto& renderer : shadow->SpriteRenderers()) orders.push_back(renderer->SortingOrder());
  EXPECT_EQ(orders, (std::vector<int>{6, 8, 10}));
}

// The negative x scale matters: a mirrored character must have a mirrored shadow, so the sign is
// copied along with the size.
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

  // Two separate records show which way the values flow. The shadow's record takes the character's
  // red, but its own alpha of 0.6 and time of 0.1 must survive, or the shadow would turn as solid
  // as the character.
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
  // Eight frames at 60 a second are about 0.13 s, just past the fade, so the renderer has reached
  // the target colour when it is read.
  Step(8);  // the fade takes 0.1 s
  const engine::Color shown = shadow->SpriteRenderers()[0]->GetColor();
  EXPECT_NEAR(shown.r, 1, 1e-4);
  EXPECT_NEAR(shown.g, 0, 1e-4);
  EXPECT_NEAR(shown.a, 0.6f, 1e-4);
}

// The stage as drawn: the player sings a group's main note over its shadow, which stands on the same spot
// one layer behind in the pose of the group's other note, and a sprite leaves a fading echo trail.
TEST_F(SubCharacterTest, TheStageDrawsAShadowBehindItsCharacterAndAnEchoTrail) {
  RegisterCharacterContent();
  testing::StageScreenshot screen(*world_, {0, -5, 0}, 2.5f);
  RegisterBuiltInStages();
  Song tutorial;
  tutorial.id = "tutorial";
  MapData* map = PlaceBuiltInStage(tutorial, nullptr);
  ASSERT_NE(map, nullptr);
  Character* mira = map->myPlayer.Get();

  // Two notes of one group, both for the player's side. GetPlayers picks by isMainNote: the main
  // note goes to the character itself, the other to its shadow, which is why the cast to
  // SubCharacter below must succeed.
  BoxBaseData main, other;
  main.mustHitSection = other.mustHitSection = true;
  main.note_id = 0;
  other.note_id = 2;
  other.isMainNote = false;
  for (Character* singer : map->GetPlayers(main)) singer->Sing(main.Lane());
  const std::vector<Character*> shadows = map->GetPlayers(other);
  ASSERT_EQ(shadows.size(), 1u);
  auto* shadow = dynamic_cast<SubCharacter*>(shadows[0]);
  ASSERT_NE(shadow, nullptr);
  shadow->Sing(other.Lane());

  // A white square drifting right under a green trail.
  engine::Image white(8, 8);
  std::fill(white.pixels.begin(), white.pixels.end(), uint8_t{255});
  const std::unique_ptr<engine::Texture2D> texture = engine::Texture2D::FromImage(white);
  const std::unique_ptr<engine::Sprite> square = engine::Sprite::Create(texture.get());
  GameObject* comet = GameObject::Create("comet");
  comet->GetTransform()->SetParent(map->GetTransform(), false);
  comet->GetTransform()->SetPosition({-3.5f, -3, 0});
  comet->GetTransform()->SetLocalScale({4, 4, 1});
  comet->AddComponent<engine::SpriteRenderer>()->SetSprite(square.get());
  auto* trail = comet->AddComponent<EchoFX>();
  trail->subject = comet;
  trail->timeExist = 1;
  trail->colorChange = {0.2f, 0.9f, 0.3f, 0.7f};
  // Five moves of 0.3 take the square from x = -3.5 to -2.0. Stepping after each move lets the
  // trail leave copies along the way.
  for (int frame = 0; frame < 5; ++frame) {
    comet->GetTransform()->SetPosition(comet->GetTransform()->Position() + engine::Vector3{0.3f, 0, 0});
    Step();
  }

  // The state names end in the lane each was told to sing, so this shows that the two hold
  // different poses at the same time.
  EXPECT_TRUE(mira->animator->GetCurrentAnimatorStateInfo().IsName("Sing0"));
  EXPECT_TRUE(shadow->animator->GetCurrentAnimatorStateInfo().IsName("Sing2"));
  EXPECT_EQ(shadow->GetTransform()->Position(), mira->GetTransform()->Position());
  EXPECT_EQ(shadow->GetSortingOrder(), mira->GetSortingOrder() - 1);
  // Capture returns a reference to the one frame the helper keeps. Taking it by value here
  // preserves these pixels when the second capture overwrites that frame.
  const engine::Image withShadow = screen.Capture("stage_shadow_and_trail.png");
  // Pixel reads the latest capture, so this has to come before the next one. The point x = -3.2 is
  // where the square stood after its first move, -3.5 + 0.3, and index 1 against index 0 compares
  // green with red.
  const uint8_t* copy = screen.Pixel({-3.2f, -3, 0});
  EXPECT_GT(copy[1], copy[0] + 40) << "an early copy of the trail, green and fading, where the sprite was";

  shadow->GetGameObject()->SetActive(false);
  Step();
  const engine::Image alone = screen.Capture("stage_without_shadow.png");
  int shadowOnly = 0;
  // Walks the RGBA bytes four at a time and counts pixels whose red or blue differs between the
  // two captures. A shadow wholly hidden by the character would leave this count low.
  for (size_t i = 0; i < alone.pixels.size(); i += 4)
    shadowOnly += alone.pixels[i] != withShadow.pixels[i] || alone.pixels[i + 2] != withShadow.pixels[i + 2];
  EXPECT_GT(shadowOnly, 200) << "the shadow's other pose shows beside the character";
  const uint8_t* torso = screen.Pixel(mira->GetFootPosition() + engine::Vector3{0, 1.25f, 0});
  // Pixel can't reach the earlier capture any more, so its conversion is repeated on the saved
  // image, with y flipped because image rows run from the top down and screen points from the
  // bottom up.
  const engine::Vector3 at =
      screen.Camera()->WorldToScreenPoint(mira->GetFootPosition() + engine::Vector3{0, 1.25f, 0});
  const uint8_t* before =
      withShadow.At(static_cast<int>(at.x), withShadow.height - 1 - static_cast<int>(at.y));
  EXPECT_EQ(std::vector<uint8_t>(torso, torso + 3), std::vector<uint8_t>(before, before + 3))
      << "the character covers its shadow";
}

}  // namespace
}  // namespace tapline
