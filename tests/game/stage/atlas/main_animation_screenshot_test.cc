// A menu figure drawn through the offscreen renderer: its timeline at a frame, then its animator's states.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/image/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/stage/atlas/main_animation.h"
#include "tests/game/stage/stage_screenshot.h"
#include "tests/support/atlas_fixtures.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

class MainAnimationScreenshotTest : public engine::testing::WorldTest {
 protected:
  // A flat 8 × 8 sprite of one colour.
  engine::Sprite* Flat(uint8_t r, uint8_t g, uint8_t b) {
    engine::Image image(8, 8);
    for (size_t p = 0; p < image.pixels.size(); p += 4) {
      image.pixels[p] = r, image.pixels[p + 1] = g, image.pixels[p + 2] = b, image.pixels[p + 3] = 255;
    }
    textures_.push_back(engine::Texture2D::FromImage(image));
    sprites_.push_back(engine::Sprite::Create(textures_.back().get()));
    return sprites_.back().get();
  }

  std::vector<std::unique_ptr<engine::Texture2D>> textures_;
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

void ExpectColour(const uint8_t* pixel, const uint8_t (&rgb)[3], const char* what) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], rgb[c], 2) << what << " channel " << c;
}

// What the free-play list calls: the figure, from a fixture export, shows its timeline until it plays
// "Prepare" and then "Yay" through its animator, the timeline's sprites hidden.
TEST_F(MainAnimationScreenshotTest, AFigureShowsItsTimelineThenItsAnimatorsStates) {
  testing::StageScreenshot screen(*world_, {1, 0, 0}, 0.7f);
  const uint8_t kPrepare[3] = {240, 220, 40}, kYay[3] = {250, 250, 250};
  engine::AnimatorController states;
  for (const auto& [name, sprite] : std::vector<std::pair<const char*, engine::Sprite*>>{
           {"Prepare", Flat(240, 220, 40)}, {"Yay", Flat(250, 250, 250)}, {"Ehh", Flat(120, 60, 20)}}) {
    engine::AnimatorState state;
    state.name = state.clip.name = name;
    state.clip.length = 1;
    state.clip.frames.push_back({sprite, 0});
    states.states.push_back(state);
  }
  // The animator draws on the figure, two units right of the timeline's root.
  GameObject* figure = GameObject::Create("Figure");
  figure->GetTransform()->SetPosition({2, 0, 0});
  figure->AddComponent<engine::SpriteRenderer>();
  auto* animator = figure->AddComponent<engine::Animator>();
  animator->ChangeController(&states);
  animator->SetSpeed(0);
  testing::AtlasInputs inputs({"A", "B", "C"}, testing::AtlasFixture("mira_long.json"),
                              testing::AtlasFixture("mira_spritemap.json"));
  auto* player = figure->AddComponent<MainAnimation>();
  ASSERT_TRUE(inputs.InitInto(*player));

  // Frame 5: in front stands the sprite of smallest order among the objects that show one then.
  const int k = 5;
  int smallest = INT_MAX;
  std::string front;
  for (const auto& [name, state] : player->LayerStateObjDICT) {
    auto shown = state->spriteNames.find(k);
    if (shown != state->spriteNames.end() && state->sortingOrders.at(k) < smallest) {
      smallest = state->sortingOrders.at(k);
      front = shown->second;
    }
  }
  ASSERT_EQ(front, "B");
  player->currentFrame = k;
  player->UpdateTimeline(0);
  Step();
  screen.Capture("atlas_figure_frame5.png");
  const engine::Vector3 root = player->mainGameObject->sceneObject->GetTransform()->Position();
  ExpectColour(screen.Pixel(root), {40, 200, 60}, "sprite B at the root");

  player->PlayAnimation("Prepare");
  Step();
  screen.Capture("atlas_figure_prepare.png");
  ExpectColour(screen.Pixel(root), {20, 18, 41}, "no timeline sprite");
  ExpectColour(screen.Pixel(figure->GetTransform()->Position()), kPrepare, "the animator's Prepare");

  player->PlayAnimation("Yay");
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Yay"));
  screen.Capture("atlas_figure_yay.png");
  ExpectColour(screen.Pixel(root), {20, 18, 41}, "still no timeline sprite");
  ExpectColour(screen.Pixel(figure->GetTransform()->Position()), kYay, "the animator's Yay");
}

}  // namespace
}  // namespace tapline
