/*
 * Rubs a sprite with the mouse, with touches and by direct EraseAt calls, and checks which pixels
 * turn clear, how they are counted and when completion is signalled. The base fixture supplies the
 * camera, the sprite and the counting trigger; Hold goes through input and the collider, while
 * EraseAt names a pixel directly. Erasing works on a copy of the texture, so results are read from
 * ErasableTexture and the original must stay as it was.
 */
#include "game/ui/layout/erase_texture.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "tests/game/ui/layout/sprite_brush_fixture.h"

namespace tapline {
namespace {

// A 40 × 25 sprite (4 × 2.5 units); `transparentColumns` columns on the left are clear from the start.
class EraseTextureTest : public testing::SpriteBrushTest {
 protected:
  EraseTexture* Scratch(int transparentColumns = 0, float alpha = 1, bool readable = true) {
    return Place<EraseTexture>(
        40, 25, [&](int x, int) { return x < transparentColumns ? 0.0f : alpha; }, readable);
  }
  static bool Clear(const EraseTexture* e, int x, int y) {
    return e->ErasableTexture()->GetPixel32(x, y).a == 0;
  }
};

TEST_F(EraseTextureTest, AStrokeClearsTheBrushOnAPrivateCopyAndHoldingStillUploadsNothing) {
  EraseTexture* erase = Scratch(0, 0.5f);
  erase->brushRadius = 0;
  Hold({0, 0});  // pixel (20, 12.5): the half goes to the even 12
  EXPECT_TRUE(Clear(erase, 20, 12));
  EXPECT_FALSE(Clear(erase, 20, 13));
  EXPECT_EQ(erase->ErasedPixelCount(), 1) << "a half-transparent pixel counts and goes at once";
  EXPECT_EQ(texture->GetPixel32(20, 12).a, 128) << "the sprite's own texture is untouched";

  erase->brushRadius = 3;
  Hold({0, 0});
  const int afterStroke = erase->ErasedPixelCount();
  // Rows of the circle hold 7, twice 5, twice 5 and twice 1 pixels, 29 in all. The centre was
  // cleared by the first stroke and is not counted again.
  EXPECT_EQ(afterStroke, 29) << "the circle of radius 3, rim included";
  const uint64_t revision = erase->ErasableTexture()->Revision();
  Hold({0, 0});
  EXPECT_EQ(erase->ErasableTexture()->Revision(), revision) << "nothing changed: no upload";
  EXPECT_EQ(erase->ErasedPixelCount(), afterStroke);
}

TEST_F(EraseTextureTest, OffTheSpriteOnlyTheMarkerFollowsAndEndedTouchesDoNotErase) {
  EraseTexture* erase = Scratch();
  auto* marker = engine::GameObject::Create("marker")->GetTransform();
  erase->circleTransform = marker;
  Hold({3, 2});  // outside the collider
  EXPECT_EQ(erase->ErasedPixelCount(), 0);
  EXPECT_NEAR(marker->Position().x, 3, 1e-3f);
  EXPECT_NEAR(marker->Position().y, 2, 1e-3f);

  engine::InputState& input = engine::Input::State();
  // The earlier Hold left the button down, so it is released first. The touch then goes down and
  // up before one Step, so it is first seen already ended.
  input.PushMouseButtonUp(0);
  input.PushPointerDown(1, ScreenOf({0, 0}));
  input.PushPointerUp(1, ScreenOf({0, 0}));
  Step();
  EXPECT_EQ(erase->ErasedPixelCount(), 0) << "a touch in its ended phase";
}

TEST_F(EraseTextureTest, CornerBrushesStayInsideAndClearPixelsNeverCount) {
  EraseTexture* erase = Scratch(10);
  EXPECT_EQ(erase->OpaquePixelCount(), 30 * 25);
  erase->brushRadius = 2;
  erase->EraseAt(39, 0);  // the corner: a quarter circle plus its two rims
  // Offsets with dx² + dy² ≤ 4 that stay inside: three along the bottom row, two in the next, one
  // above.
  EXPECT_EQ(erase->ErasedPixelCount(), 6);
  erase->EraseAt(0, 24);  // only clear pixels under the brush
  EXPECT_EQ(erase->ErasedPixelCount(), 6);
  // Squared, this radius is 2^60, far past a 32-bit integer, yet the brush must still cover the
  // whole texture.
  erase->brushRadius = 1 << 30;  // a radius from data far beyond the texture
  erase->EraseAt(20, 12);
  EXPECT_EQ(erase->ErasedPixelCount(), 30 * 25);
}

TEST_F(EraseTextureTest, CompletionFiresPastTheThresholdAndAgainOnEveryLaterErase) {
  EraseTexture* erase = Scratch(15);  // 25 × 25 visible: 625 pixels
  erase->brushRadius = 0;
  int fired = 0;
  for (int i = 0; i < 625; ++i) {
    // Clears one new visible pixel per turn, row by row from (15, 0) to (39, 24). The 563rd is the
    // first past 562.5.
    erase->EraseAt(15 + i % 25, i / 25);
    const bool above = (i + 1) > 562.5f;  // more than 0.9 × 625
    fired += above ? 1 : 0;
    ASSERT_EQ(logic->count, fired) << "after " << i + 1;
  }
  erase->EraseAt(20, 10);
  EXPECT_EQ(logic->count, fired) << "an erase that removes nothing fires nothing";
}

TEST_F(EraseTextureTest, ATextureThatRefusesPixelAccessIsLeftAsItIs) {
  EraseTexture* erase = Scratch(0, 1, false);
  EXPECT_EQ(erase->ErasableTexture(), nullptr);
  erase->brushRadius = 3;
  Hold({0, 0});
  erase->EraseAt(20, 12);
  EXPECT_EQ(erase->ErasedPixelCount(), 0);
  EXPECT_EQ(erase->GetComponent<engine::SpriteRenderer>()->GetSprite(), sprite.get());
}

}  // namespace
}  // namespace tapline
