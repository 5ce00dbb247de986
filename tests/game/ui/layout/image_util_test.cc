#include "game/ui/layout/image_util.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using ImageUtilTest = engine::testing::WorldTest;

TEST_F(ImageUtilTest, IconTakesItsSpriteProportionsAtItsWidth) {
  engine::Texture2D texture(50, 100);
  const std::unique_ptr<engine::Sprite> tall = engine::Sprite::Create(&texture);
  engine::GameObject* go = engine::CreateUiObject("icon");
  auto* rect = go->GetComponent<engine::RectTransform>();
  rect->SetSizeDelta({100, 30});
  auto* image = go->AddComponent<engine::UiImage>();
  ImageUtil::FitHeightToSpriteAspect(image);
  EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{100, 30})) << "no sprite: unchanged";
  image->SetSprite(tall.get());
  for (int i = 0; i < 2; ++i) {
    ImageUtil::FitHeightToSpriteAspect(image);
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{100, 200}));
  }
  ImageUtil::FitHeightToSpriteAspect(nullptr);
}

TEST_F(ImageUtilTest, AttachingAFullStretchRectangleClearsItsSizeOnly) {
  engine::GameObject* parent = engine::CreateUiObject("parent");
  engine::GameObject* full = engine::CreateUiObject("full");
  auto* fullRect = full->GetComponent<engine::RectTransform>();
  fullRect->SetAnchorMin({0, 0});
  fullRect->SetAnchorMax({1, 1});
  fullRect->SetSizeDelta({40, 40});
  engine::GameObject* corner = engine::CreateUiObject("corner");
  corner->GetComponent<engine::RectTransform>()->SetSizeDelta({40, 40});
  for (engine::GameObject* go : {full, corner})
    ImageUtil::AttachToParent(go, {5, 6, 0}, {2, 2, 2}, parent->GetTransform(), false);
  EXPECT_EQ(fullRect->SizeDelta(), (engine::Vector2{0, 0}));
  EXPECT_EQ(corner->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vector2{40, 40}));
  EXPECT_EQ(corner->GetComponent<engine::RectTransform>()->AnchoredPosition(), (engine::Vector2{5, 6}));
  EXPECT_EQ(corner->GetTransform()->LocalScale(), (engine::Vector3{2, 2, 2}));

  engine::GameObject* plain = engine::GameObject::Create("plain");
  engine::GameObject* copy = ImageUtil::AddChild(plain, {1, 2, 3}, {1, 1, 1}, parent->GetTransform(), false);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, plain);
  EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
  EXPECT_EQ(copy->GetTransform()->LocalPosition(), (engine::Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace tapline
