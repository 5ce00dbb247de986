#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/image/image.h"
#include "engine/platform/screen.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/color32.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {

// A 200×400 screen seen by an orthographic camera of size 2 at (0, 0, -10): one world unit is 100 pixels
// and world (0, 0) is pixel (100, 200), so sprites of 100 pixels per unit map texel for pixel.
class RenderTest : public WorldTest {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 400;
  static constexpr Color32 kBackground{0, 0, 51, 255};

  RenderTest() {
    Screen::Reset();
    Screen::SetResolution(kWidth, kHeight);
    SortingLayers::Reset();
    world_->Service<Renderer>();  // made before the first frame, so its Render hook runs in it
  }
  ~RenderTest() override {
    world_.reset();
    Screen::Reset();
    SortingLayers::Reset();
  }

  Renderer& renderer() { return world_->Service<Renderer>(); }

  Camera* MakeCamera(const char* name = "Main Camera", Vector3 position = {0, 0, -10}) {
    auto* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    auto* camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(2);
    camera->SetBackgroundColor(ToColor(kBackground));
    return camera;
  }

  // A texture of one colour, owned by the test.
  Texture2D* SolidTexture(Color32 color, int w = 50, int h = 50) {
    auto texture = std::make_unique<Texture2D>(w, h);
    texture->SetPixels32(std::vector<Color32>(static_cast<size_t>(w) * h, color));
    texture->Apply();
    return Keep(std::move(texture));
  }

  Sprite* MakeSprite(Texture2D* texture, Vector2 pivot = {0.5f, 0.5f}) {
    auto sprite = Sprite::Create(
        texture, Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
        pivot);
    return Keep(std::move(sprite));
  }

  SpriteRenderer* MakeSpriteObject(const char* name, Sprite* sprite, Vector3 position) {
    auto* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    return renderer;
  }

  // What a sprite object shows and measures on the screen alone, set up by `place` (scale, flips…) before
  // its frame; the object is gone afterwards.
  struct Alone {
    Image frame;
    Bounds bounds;
  };
  Alone DrawAlone(Sprite* sprite, Vector3 position, const std::function<void(SpriteRenderer&)>& place) {
    SpriteRenderer* drawn = MakeSpriteObject("alone", sprite, position);
    place(*drawn);
    Alone alone{{}, drawn->WorldBounds()};
    Step();
    alone.frame = renderer().Capture();
    world_->DestroyImmediate(drawn->GetGameObject());
    return alone;
  }

  // The pixel at (x, y) from the lower left of an image read from the screen.
  static Color32 PixelAt(const Image& image, int x, int y) {
    const uint8_t* p = image.At(x, image.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
  }

  template <class T>
  T* Keep(std::unique_ptr<T> asset) {
    T* raw = asset.get();
    assets_.push_back(std::move(asset));
    return raw;
  }

 private:
  std::vector<std::unique_ptr<Object>> assets_;
};

// Channels within `tolerance` of each other, for blending that rounds.
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 2) {
  auto off = [&](uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a))
    return ::testing::AssertionFailure()
           << "got (" << int{actual.r} << ", " << int{actual.g} << ", " << int{actual.b} << ", "
           << int{actual.a} << "), want (" << int{expected.r} << ", " << int{expected.g} << ", "
           << int{expected.b} << ", " << int{expected.a} << ")";
  return ::testing::AssertionSuccess();
}

// Bounds of the same centre and extents, to float rounding.
inline ::testing::AssertionResult SameBounds(const Bounds& actual, const Bounds& expected) {
  constexpr float kClose = 1e-5f;
  if (std::abs(actual.center.x - expected.center.x) > kClose ||
      std::abs(actual.center.y - expected.center.y) > kClose ||
      std::abs(actual.extents.x - expected.extents.x) > kClose ||
      std::abs(actual.extents.y - expected.extents.y) > kClose)
    return ::testing::AssertionFailure()
           << "centre (" << actual.center.x << ", " << actual.center.y << ") extents (" << actual.extents.x
           << ", " << actual.extents.y << "), want centre (" << expected.center.x << ", " << expected.center.y
           << ") extents (" << expected.extents.x << ", " << expected.extents.y << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
