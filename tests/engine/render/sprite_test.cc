/*
 * Builds sprites from small textures and checks the figures derived from them: the texel
 * rectangle, the pivot, the border and the bounds in world units. Sprites made with Create point
 * at a texture the test keeps on its stack, while Owning takes the texture over. The last test
 * needs the world fixture, because there a renderer on a game object carries the sprite's local
 * bounds through its transform.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/sprite_renderer.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(SpriteTest, RectPivotAndBounds) {
  Texture2D texture(256, 128);
  texture.SetName("atlas");
  // The pivot goes in as a fraction of the rect and comes back in texels from the rect's own
  // corner: 0.25 × 64 = 16.
  auto sprite = Sprite::Create(&texture, Rect(16, 32, 64, 40), {0.25f, 0}, 32);
  EXPECT_EQ(sprite->GetTexture(), &texture);
  EXPECT_EQ(sprite->Name(), "atlas");
  EXPECT_EQ(sprite->TextureRect(), Rect(16, 32, 64, 40));
  EXPECT_EQ(sprite->Pivot(), Vector2(16, 0));
  EXPECT_EQ(sprite->NormalizedPivot(), Vector2(0.25f, 0));
  EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 32);
  // 2 × 1.25 units, the pivot a quarter in from the left on the bottom edge.
  const Bounds b = sprite->LocalBounds();
  ExpectNear(b.center, {0.5f, 0.625f, 0});
  ExpectNear(b.extents, {1, 0.625f, 0});
}

TEST(SpriteTest, WholeTextureDefaultsAndClamping) {
  Texture2D texture(50, 20);
  auto whole = Sprite::Create(&texture);
  EXPECT_EQ(whole->TextureRect(), Rect(0, 0, 50, 20));
  EXPECT_EQ(whole->Pivot(), Vector2(25, 10));
  EXPECT_FLOAT_EQ(whole->PixelsPerUnit(), Sprite::kDefaultPixelsPerUnit);
  ExpectNear(whole->LocalBounds().extents, {0.25f, 0.1f, 0});

  // The rect spans 40 to 70 and -5 to 25, so cutting it to the 50 × 20 texture leaves 10 × 20.
  // Zero pixels per unit can't be divided by, and the default takes its place.
  auto clamped = Sprite::Create(&texture, Rect(40, -5, 30, 30), {0.5f, 0.5f}, 0);
  EXPECT_EQ(clamped->TextureRect(), Rect(40, 0, 10, 20));
  EXPECT_FLOAT_EQ(clamped->PixelsPerUnit(), Sprite::kDefaultPixelsPerUnit);
}

TEST(SpriteTest, BorderStaysInsideTheRect) {
  Texture2D texture(64, 64);
  EXPECT_TRUE(Sprite::Create(&texture)->Border().IsZero());
  auto made = Sprite::Create(&texture, Rect(0, 0, 40, 20), {0.5f, 0.5f}, 100, {4, 3, 6, 5});
  EXPECT_EQ(made->Border(), (SpriteBorder{4, 3, 6, 5}));

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct Case {
    SpriteBorder given, kept;
  } cases[] = {
      {{-2, nan, 8, std::numeric_limits<float>::infinity()}, {0, 0, 8, 0}},
      // Sides of an axis that overlap shrink together, in proportion.
      {{30, 0, 30, 0}, {20, 0, 20, 0}},
      {{0, 15, 0, 45}, {0, 5, 0, 15}},
      {{40, 20, 0, 0}, {40, 20, 0, 0}},
  };
  for (const Case& c : cases) {
    // The rect is still 40 × 20. Left and right of 30 each total 60, so both scale by 40/60 to 20;
    // a pair that just fills its axis, 40 and 0, is kept.
    made->SetBorder(c.given);
    EXPECT_EQ(made->Border(), c.kept)
        << c.given.left << " " << c.given.bottom << " " << c.given.right << " " << c.given.top;
  }
}

// The scale that draws a picture over a world size: each axis by its own texels, a zero height by the
// width's scale, divided by the parent's scale; pictures without area are left at scale 1.
TEST(SpriteTest, ScaleToSizeFitsEachAxis) {
  const struct {
    Vector2 texels;
    float pixelsPerUnit;
    Vector2 size;
    float parentScale;
    Vector3 scale;
  } cases[] = {
      {{160, 160}, 100, {1.3f, 1.3f}, 1, {0.8125f, 0.8125f, 1}},
      {{48, 64}, 100, {0.6f, 1}, 1, {1.25f, 1.5625f, 1}},
      {{48, 64}, 100, {0.6f, 0}, 1, {1.25f, 1.25f, 1}},
      {{160, 160}, 100, {1.3f, 1.3f}, 1.6f, {0.5078125f, 0.5078125f, 1}},
      {{0, 64}, 100, {1, 1}, 1, {1, 1, 1}},
      {{48, 64}, 0, {1, 1}, 1, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    // 160 texels at 100 per unit are 1.6 units, so 1.3 needs 1.3 / 1.6 = 0.8125; a parent scale of
    // 1.6 divides that again, to 0.5078125.
    const Vector3 scale = ScaleToSize(c.texels, c.pixelsPerUnit, c.size, c.parentScale);
    EXPECT_NEAR(scale.x, c.scale.x, 1e-5f);
    EXPECT_NEAR(scale.y, c.scale.y, 1e-5f);
    EXPECT_EQ(scale.z, 1);
  }
}

TEST(SpriteTest, OwningSpriteKeepsItsTexture) {
  auto texture = std::make_unique<Texture2D>(4, 4);
  // Taken before the move empties the unique_ptr. The handle doesn't keep the texture alive, so it
  // reads as empty once the sprite is gone.
  Ref<Texture2D> handle(texture.get());
  auto sprite = Sprite::Owning(std::move(texture));
  EXPECT_EQ(sprite->GetTexture(), handle.Get());
  sprite.reset();
  EXPECT_FALSE(handle);
}

using SpriteRendererTest = testing::WorldTest;

TEST_F(SpriteRendererTest, WorldBoundsFollowPivotTransformAndFlip) {
  Texture2D texture(200, 100);
  auto sprite = Sprite::Create(&texture, Rect(0, 0, 200, 100), {0, 0});  // 2 × 1 units from its corner
  auto* renderer = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(renderer->WorldBounds().extents, Vector3()) << "no sprite: a point";
  renderer->SetSprite(sprite.get());
  Transform* t = renderer->GetTransform();
  t->SetPosition({1, 1, 0});
  t->SetLocalScale({2, 3, 1});
  // The local centre (1, 0.5) scaled by (2, 3) is (2, 1.5), then moved by (1, 1).
  ExpectNear(renderer->WorldBounds().center, {3, 2.5f, 0});
  ExpectNear(renderer->WorldBounds().extents, {2, 1.5f, 0});

  renderer->SetFlipX(true);  // mirrored about the pivot: now left of it
  ExpectNear(renderer->WorldBounds().center, {-1, 2.5f, 0});
  renderer->SetFlipX(false);

  t->SetLocalScale({1, 1, 1});
  t->SetEulerAngles({0, 0, 90});  // the 2-unit side now points up
  // A quarter turn takes the local centre (1, 0.5) to (-0.5, 1) before the move, and the extents
  // swap axes.
  ExpectNear(renderer->WorldBounds().center, {0.5f, 2, 0});
  ExpectNear(renderer->WorldBounds().extents, {0.5f, 1, 0});
}

}  // namespace
}  // namespace engine
