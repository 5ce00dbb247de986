#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/render/material.h"
#include "engine/render/sprite_mask.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/test_colors.h"

namespace engine {
namespace {

using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;
using testing::kYellow;

// One small scene that exercises every rule of the sprite pass at once; each check names the rule whose
// fault would change that pixel. World (x, y) is screen pixel (100 + 100x, 200 + 100y).
class RenderSceneTest : public testing::RenderTest {
 protected:
  void SetUp() override {
    SortingLayers::Define({"Background", "Default", "Foreground"});
    Layers::Define(8, "Map");
    Camera* main = MakeCamera();
    main->GetGameObject()->SetTag("MainCamera");
    main->SetCullingMask(~Layers::Mask(8));
    // The stage camera draws only the map, over the main camera, from half a unit to the right.
    Camera* stage = MakeCamera("Stage Camera", {0.5f, 0, -10});
    stage->SetDepth(1);
    stage->SetClearFlags(Camera::ClearFlags::Nothing);
    stage->SetCullingMask(Layers::Mask(8));

    Sprite* red = MakeSprite(SolidTexture(kRed));
    Sprite* green = MakeSprite(SolidTexture(kGreen));
    Sprite* blue = MakeSprite(SolidTexture(kBlue));
    Sprite* white = MakeSprite(SolidTexture(kWhite));

    // Sorting layer beats order in layer: red (Foreground, 0) over green (Default, 10).
    MakeSpriteObject("layer front", red, {-0.5f, 1.5f})->SetSortingLayerName("Foreground");
    MakeSpriteObject("layer back", green, {-0.25f, 1.5f})->SetSortingOrder(10);
    // Order in layer: blue (2) over white (1), though white comes later.
    MakeSpriteObject("order high", blue, {0.25f, 1.5f})->SetSortingOrder(2);
    MakeSpriteObject("order low", white, {0.5f, 1.5f})->SetSortingOrder(1);
    // Equal keys: the later object draws on top.
    MakeSpriteObject("tie first", red, {-0.5f, 1.0f});
    MakeSpriteObject("tie second", green, {-0.25f, 1.0f});

    // Flip about a pivot on the left edge: the sprite lands left of its position, mirrored.
    auto halves = std::make_unique<Texture2D>(50, 50);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) halves->SetPixel32(x, y, x < 25 ? kRed : kGreen);
    halves->Apply();
    Sprite* split = MakeSprite(Keep(std::move(halves)), {0, 0.5f});
    MakeSpriteObject("flipped", split, {0.5f, 1.0f})->SetFlipX(true);

    // Colour tint with alpha over the background, and a material tint plus flash.
    MakeSpriteObject("tinted", white, {-0.5f, 0.5f})->SetColor({1, 0, 0, 0.5f});
    SpriteRenderer* flashing = MakeSpriteObject("flashing", red, {0.25f, 0.5f});
    flashing->GetMaterial()->SetMainColor({1, 1, 1, 1});
    flashing->GetMaterial()->SetColor(Material::kFlashColor, {0, 0, 1, 1});
    MakeSpriteObject("material tint", white, {0.75f, 0.5f})->GetMaterial()->SetMainColor({0, 1, 0, 1});

    // A mask over the right half of a 100×50 strip; one sprite shows only inside, one only outside.
    auto* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    mask->GetTransform()->SetPosition({0.25f, -0.5f, 0});
    mask->GetTransform()->SetLocalScale({0.5f, 1.0f, 1});  // spans both strips
    Sprite* wide = MakeSprite(SolidTexture(kYellow, 100, 50));
    MakeSpriteObject("inside", wide, {0, -0.25f, 0})
        ->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    MakeSpriteObject("outside", wide, {0, -0.75f, 0})
        ->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);

    // On the map layer: only the stage camera draws it, 50 pixels left of where the main camera would.
    MakeSpriteObject("map", blue, {0, -1.5f, 0})->GetGameObject()->SetLayer(8);
    // Disabled renderers and inactive objects draw nothing.
    MakeSpriteObject("disabled", white, {0.5f, -1.5f})->SetEnabled(false);
    MakeSpriteObject("inactive", white, {0.5f, -1.9f})->GetGameObject()->SetActive(false);

    Step();
    frame_ = renderer().Capture();
  }
  void TearDown() override { Layers::Define(8, ""); }

  Color32 At(float worldX, float worldY) const {
    return PixelAt(frame_, static_cast<int>(100 + 100 * worldX), static_cast<int>(200 + 100 * worldY));
  }

  Image frame_;
};

TEST_F(RenderSceneTest, FrameHasTheScreenSizeAndTheCameraBackground) {
  ASSERT_EQ(frame_.width, kWidth);
  ASSERT_EQ(frame_.height, kHeight);
  EXPECT_TRUE(testing::Near(At(-0.9f, -1.9f), kBackground, 0));
}

TEST_F(RenderSceneTest, SortingLayerThenOrderThenHierarchy) {
  EXPECT_TRUE(testing::Near(At(-0.35f, 1.5f), kRed, 0)) << "layer over order";
  EXPECT_TRUE(testing::Near(At(-0.1f, 1.5f), kGreen, 0));
  EXPECT_TRUE(testing::Near(At(0.4f, 1.5f), kBlue, 0)) << "higher order on top";
  EXPECT_TRUE(testing::Near(At(0.65f, 1.5f), kWhite, 0));
  EXPECT_TRUE(testing::Near(At(-0.35f, 1.0f), kGreen, 0)) << "later object on top";
  EXPECT_TRUE(testing::Near(At(-0.6f, 1.0f), kRed, 0));
}

TEST_F(RenderSceneTest, FlipXMirrorsAboutThePivot) {
  EXPECT_TRUE(testing::Near(At(0.05f, 1.0f), kGreen, 0));  // was the right half
  EXPECT_TRUE(testing::Near(At(0.45f, 1.0f), kRed, 0));
  EXPECT_TRUE(testing::Near(At(0.6f, 1.0f), kBackground, 0));  // nothing right of the pivot
}

TEST_F(RenderSceneTest, ColourAlphaMaterialTintAndFlash) {
  EXPECT_TRUE(testing::Near(At(-0.5f, 0.5f), {128, 0, 25, 255}));
  EXPECT_TRUE(testing::Near(At(0.25f, 0.5f), {255, 0, 255, 255}, 0));
  EXPECT_TRUE(testing::Near(At(0.75f, 0.5f), kGreen, 0));
}

TEST_F(RenderSceneTest, MaskShowsInsideOrOutside) {
  EXPECT_TRUE(testing::Near(At(0.35f, -0.25f), kYellow, 0));
  EXPECT_TRUE(testing::Near(At(-0.35f, -0.25f), kBackground, 0));
  EXPECT_TRUE(testing::Near(At(0.35f, -0.75f), kBackground, 0));
  EXPECT_TRUE(testing::Near(At(-0.35f, -0.75f), kYellow, 0));
}

TEST_F(RenderSceneTest, CullingMaskPicksTheCameraAndSkippedRenderersDrawNothing) {
  EXPECT_TRUE(testing::Near(At(-0.5f, -1.5f), kBlue, 0)) << "drawn by the stage camera";
  EXPECT_TRUE(testing::Near(At(0.1f, -1.5f), kBackground, 0)) << "not by the main camera";
  EXPECT_TRUE(testing::Near(At(0.5f, -1.4f), kBackground, 0));
  EXPECT_TRUE(testing::Near(At(0.5f, -1.9f), kBackground, 0));
}

}  // namespace
}  // namespace engine
