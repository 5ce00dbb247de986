#include "game/ui/layout/erase_texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/screen.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class CountingLogic : public LogicTrigger {
 public:
  void Trigger() override { ++count; }
  int count = 0;
};

// A 40 × 25 sprite at 10 pixels per unit (4 × 2.5 units) centred on the origin, seen by a camera for which
// one unit is 10 screen pixels. `transparentColumns` columns on the left are clear from the start.
class EraseTextureTest : public engine::testing::WorldTest {
 protected:
  EraseTextureTest() {
    engine::Input::Reset();
    engine::Screen::SetResolution(100, 100);
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
  }
  ~EraseTextureTest() override {
    engine::Input::Reset();
    engine::Screen::Reset();
  }

  EraseTexture* Scratch(int transparentColumns = 0, float alpha = 1, bool readable = true) {
    texture = std::make_unique<engine::Texture2D>(40, 25);
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 40; ++x) texture->SetPixel(x, y, {1, 0.5f, 0, x < transparentColumns ? 0 : alpha});
    texture->Apply(!readable);
    sprite = engine::Sprite::Create(texture.get(), {0, 0, 40, 25}, {0.5f, 0.5f}, 10);
    auto* go = engine::GameObject::Create("scratch");
    go->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite.get());
    go->AddComponent<engine::BoxCollider2D>()->SetSize({4, 2.5f});
    auto* erase = go->AddComponent<EraseTexture>();
    logic = go->AddComponent<CountingLogic>();
    erase->onComplete = logic;
    Step();
    return erase;
  }
  engine::Vector2 ScreenOf(engine::Vector2 world) const {
    const engine::Vector3 p = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
  }
  void Hold(engine::Vector2 world) {
    engine::InputState& input = engine::Input::State();
    input.PushMouseMove(ScreenOf(world));
    if (!engine::Input::GetMouseButton(0)) input.PushMouseButtonDown(0);
    Step();
  }
  static bool Clear(const EraseTexture* e, int x, int y) {
    return e->ErasableTexture()->GetPixel32(x, y).a == 0;
  }

  engine::Camera* camera = nullptr;
  std::unique_ptr<engine::Texture2D> texture;
  std::unique_ptr<engine::Sprite> sprite;
  CountingLogic* logic = nullptr;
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
  EXPECT_EQ(erase->ErasedPixelCount(), 6);
  erase->EraseAt(0, 24);  // only clear pixels under the brush
  EXPECT_EQ(erase->ErasedPixelCount(), 6);
  erase->brushRadius = 1 << 30;  // a radius from data far beyond the texture
  erase->EraseAt(20, 12);
  EXPECT_EQ(erase->ErasedPixelCount(), 30 * 25);
}

TEST_F(EraseTextureTest, CompletionFiresPastTheThresholdAndAgainOnEveryLaterErase) {
  EraseTexture* erase = Scratch(15);  // 25 × 25 visible: 625 pixels
  erase->brushRadius = 0;
  int fired = 0;
  for (int i = 0; i < 625; ++i) {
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
