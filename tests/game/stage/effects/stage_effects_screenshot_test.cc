// Stage effects through the offscreen renderer: the built-in fill picture half revealed, and a parallax
// layer shifted by its share of the stage root's move. The frames are written to the test's temporary
// folder.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/render_resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/stage/effects/fill_texture.h"
#include "game/stage/effects/parallax_background.h"
#include "tests/game/stage/stage_screenshot.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// A lit pixel of the picture: far from the dark background.
bool Lit(const uint8_t* p) {
  // Adds red, green and blue, at most 765 together, and ignores alpha. A strongly coloured pixel
  // therefore passes even when one channel is dark.
  return p[0] + p[1] + p[2] > 200;
}

// The image loaders are registered before a test loads its sprite from the resources, and the
// global screen state is reset afterwards so that the next test does not inherit it.
class StageEffectsScreenshotTest : public engine::testing::WorldTest {
 protected:
  StageEffectsScreenshotTest() { engine::RegisterImageLoaders(); }
  ~StageEffectsScreenshotTest() override { engine::Screen::Reset(); }
};

TEST_F(StageEffectsScreenshotTest, AHalfRubbedPictureShowsItsLeftHalfOnly) {
  testing::StageScreenshot shot(*world_, {0, 0, 0}, 1.8f);
  const engine::Sprite* art =
      engine::Resources::Load<engine::Sprite>("Sprites/Stages/effects/fill-picture").Get();
  ASSERT_NE(art, nullptr);
  // The painting loops below use fixed bounds, so a picture of another width would no longer be
  // split at its middle.
  ASSERT_EQ(art->GetTexture()->Width(), 256);
  auto* picture = engine::GameObject::Create("picture");
  // Load hands out a const sprite while SetSprite takes a mutable pointer, hence the cast.
  picture->AddComponent<engine::SpriteRenderer>()->SetSprite(const_cast<engine::Sprite*>(art));
  auto* fill = picture->AddComponent<FillTexture>();
  Step();
  shot.Capture("fill_picture_hidden.png");
  EXPECT_FALSE(Lit(shot.Pixel({-0.5f, 0, 0}))) << "transparent at start";

  // One stroke per pixel gives a sharp edge at x = 128; a wider brush would spill into the right
  // half, which has to stay hidden.
  fill->brushRadius = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 128; ++x) fill->PaintAt(x, y);
  Step();
  shot.Capture("fill_picture_half.png");
  EXPECT_TRUE(Lit(shot.Pixel({-0.5f, 0, 0}))) << "the rubbed half shows the card";
  EXPECT_FALSE(Lit(shot.Pixel({0.5f, 0, 0}))) << "the other half is still hidden";
}

TEST_F(StageEffectsScreenshotTest, ALayerAtHalfMovesHalfAsFarAsTheStageRoot) {
  testing::StageScreenshot shot(*world_, {0, 0, 0}, 1.8f);
  engine::GameObject* game = engine::GameObject::Create("game");
  // The controller is kept inactive because only its background field is needed.
  game->SetActive(false);
  auto* controller = game->AddComponent<GameController>();
  controller->background = engine::GameObject::Create("background");
  engine::GameObject::Create("holder")->AddComponent<GameStatic>()->gameController = controller;
  const engine::Sprite* art =
      engine::Resources::Load<engine::Sprite>("Sprites/Stages/effects/fill-picture").Get();
  ASSERT_NE(art, nullptr);
  auto* layer = engine::GameObject::Create("layer");
  layer->GetTransform()->SetPosition({-1.5f, 0, 0});
  // The card has to be small enough that, once centred on 0, it no longer covers x = -1.5, which
  // the last check expects to be dark.
  layer->GetTransform()->SetLocalScale({0.4f, 0.4f, 1});
  layer->AddComponent<engine::SpriteRenderer>()->SetSprite(const_cast<engine::Sprite*>(art));
  layer->AddComponent<ParallaxBackground>()->parallaxEffectMultiplier = 0.5f;
  // This step must come before the move: the layer measures from where it first finds the root, so
  // a root moved earlier would produce no shift.
  Step();
  shot.Capture("parallax_before.png");
  EXPECT_TRUE(Lit(shot.Pixel({-1.5f, 0, 0})));

  controller->background->GetTransform()->SetPosition({3, 0, 0});
  Step(3);
  shot.Capture("parallax_half.png");
  // The layer starts at -1.5 and gains 3 × 0.5 = 1.5, which brings it to 0.
  EXPECT_NEAR(layer->GetTransform()->Position().x, 0, 1e-4f);
  EXPECT_TRUE(Lit(shot.Pixel({0, 0, 0}))) << "moved by 1.5 of the root's 3";
  EXPECT_FALSE(Lit(shot.Pixel({-1.5f, 0, 0})));
}

}  // namespace
}  // namespace tapline
