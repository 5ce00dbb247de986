#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/color32.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {

// A 400×800 screen with one overlay canvas at scale 1 (canvas units are screen pixels, origin at the lower
// left), and helpers to place widgets and drive the pointer.
class UiTest : public WorldTest {
 protected:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 800;

  UiTest() {
    Screen::Reset();
    Screen::SetResolution(kWidth, kHeight);
    SortingLayers::Reset();
    Input::Reset();
    world_->Service<Renderer>();
    canvas_ = MakeCanvas("Canvas");
  }
  ~UiTest() override {
    world_.reset();
    Input::Reset();
    Screen::Reset();
  }

  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    Canvas* canvas = CreateUiObject(name)->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->GetGameObject()->AddComponent<GraphicRaycaster>();
    return canvas;
  }

  // A point-anchored rect whose lower-left corner sits at `at` in its parent's lower-left-based space.
  RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    auto* rect = CreateUiObject(name, parent)->GetComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
  }

  UiImage* MakeImage(const std::string& name, Transform* parent, Vector2 at, Vector2 size,
                     Color color = Color::White()) {
    UiImage* image = MakeRect(name, parent, at, size)->GetGameObject()->AddComponent<UiImage>();
    image->SetColor(color);
    return image;
  }

  Transform* Root() const { return canvas_->GetTransform(); }

  // A sprite (100 texels a unit, centre pivot) owned by the test, over a texture coloured by
  // `paint(x, y)` with x and y from the lower left.
  Sprite* PaintedSprite(int w, int h, const std::function<Color32(int, int)>& paint) {
    auto texture = std::make_unique<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) texture->SetPixel32(x, y, paint(x, y));
    texture->Apply();
    sprites_.push_back(Sprite::Create(texture.get()));
    textures_.push_back(std::move(texture));
    return sprites_.back().get();
  }

  // Down in one frame, up in the next.
  void Tap(Vector2 at, int finger = 0) {
    Input::State().PushPointerDown(finger, at);
    Step();
    Input::State().PushPointerUp(finger, at);
    Step();
  }
  // Down at `from`, then `steps` moves (one per frame) to `to`, then up.
  void Drag(Vector2 from, Vector2 to, int steps = 5, int finger = 0) {
    Input::State().PushPointerDown(finger, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      Input::State().PushPointerMove(finger, from + (to - from) * (static_cast<float>(i) / steps));
      Step();
    }
    Input::State().PushPointerUp(finger, to);
    Step();
  }

  static std::vector<Vector3> Corners(RectTransform* rect) {
    const auto c = rect->GetWorldCorners();
    return {c.begin(), c.end()};
  }

  Canvas* canvas_ = nullptr;

 private:
  std::vector<std::unique_ptr<Texture2D>> textures_;
  std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace engine::testing
