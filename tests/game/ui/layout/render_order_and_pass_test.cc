/*
 * Renders small scenes and reads one pixel to check two components: one that gives its renderer a
 * sorting order at start, and one that passes the camera's image through a material. Colours tell
 * the outcome: red when the component has taken effect, white when it has not.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "game/ui/layout/auto_set_sorting_order_layer.h"
#include "game/ui/layout/full_screen_shader_effect.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/test_colors.h"

namespace tapline {
namespace {

using engine::testing::kRed;
using engine::testing::kWhite;

class RenderOrderAndPassTest : public engine::testing::RenderTest {
 protected:
  engine::Color32 Centre() { return PixelAt(renderer().Capture(), 100, 200); }
};

TEST_F(RenderOrderAndPassTest, TheSortingOrderIsSetOnceAtStart) {
  MakeCamera();
  engine::SpriteRenderer* white = MakeSpriteObject("white", MakeSprite(SolidTexture(kWhite)), {0, 0, 0});
  // Both sprites lie at the same place, so the order alone decides: white at 1 loses to red at 2,
  // and wins once red is put back to 0.
  white->SetSortingOrder(1);
  engine::SpriteRenderer* red = MakeSpriteObject("red", MakeSprite(SolidTexture(kRed)), {0, 0, 0});
  red->GetGameObject()->AddComponent<AutoSetSortingOrderLayer>()->sortingOrder = 2;
  Step();
  EXPECT_EQ(red->SortingOrder(), 2);
  EXPECT_EQ(Centre(), kRed) << "the ordered sprite draws on top";

  red->SetSortingOrder(0);
  Step();
  EXPECT_EQ(Centre(), kWhite) << "set once: a later order stands";
  engine::GameObject::Create("bare")->AddComponent<AutoSetSortingOrderLayer>();
  Step();  // no renderer: logged, nothing else
}

TEST_F(RenderOrderAndPassTest, TheCameraImageRunsThroughTheMaterialWhileEnabled) {
  engine::Camera* camera = MakeCamera();
  MakeSpriteObject("white", MakeSprite(SolidTexture(kWhite)), {0, 0, 0});
  engine::Material red;
  red.SetMainColor({1, 0, 0, 1});
  auto* effect = camera->GetGameObject()->AddComponent<FullScreenShaderEffect>();
  Step();
  EXPECT_EQ(Centre(), kWhite) << "no material: a plain copy";

  effect->material = &red;
  Step();
  EXPECT_EQ(Centre(), kRed) << "a material set at run time applies to the next image";

  effect->SetEnabled(false);
  Step();
  EXPECT_EQ(Centre(), kWhite);
  // Disabling takes the material off the camera, while the effect keeps its own pointer, so
  // enabling it again needs no new assignment.
  EXPECT_EQ(camera->PostMaterial(), nullptr);
  effect->SetEnabled(true);
  Step();
  EXPECT_EQ(Centre(), kRed);
}

}  // namespace
}  // namespace tapline
