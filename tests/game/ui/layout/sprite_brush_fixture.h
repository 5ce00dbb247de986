#pragma once

#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/game/ui/counting_logic_trigger.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// A picture to rub: a sprite at 10 pixels per unit centred on the origin with a collider over it, seen
// by a camera for which one unit is 10 screen pixels; the mouse button held at a world point rubs it.
class SpriteBrushTest : public engine::testing::WorldTest {
 protected:
  SpriteBrushTest() {
    engine::Input::Reset();
    engine::Screen::SetResolution(100, 100);
    camera = MakeCamera("Main Camera", {0, 0, -10});
    camera->GetGameObject()->SetTag("MainCamera");
  }
  ~SpriteBrushTest() override {
    engine::Input::Reset();
    engine::Screen::Reset();
  }

  static engine::Camera* MakeCamera(const char* name, engine::Vector3 at) {
    auto* eye = engine::GameObject::Create(name);
    eye->GetTransform()->SetPosition(at);
    auto* made = eye->AddComponent<engine::Camera>();
    made->SetOrthographic(true);
    return made;
  }
  // An orange picture whose pixels have the opacity `alpha` gives them, carrying `Rubbed` wired to a
  // counting trigger; started.
  template <class Rubbed>
  Rubbed* Place(int width, int height, const std::function<float(int, int)>& alpha, bool readable = true) {
    texture = std::make_unique<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) texture->SetPixel(x, y, {1, 0.5f, 0, alpha(x, y)});
    texture->Apply(!readable);
    sprite = engine::Sprite::Create(
        texture.get(), {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f}, 10);
    auto* go = engine::GameObject::Create("picture");
    go->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite.get());
    go->AddComponent<engine::BoxCollider2D>()->SetSize({width / 10.0f, height / 10.0f});
    auto* rubbed = go->AddComponent<Rubbed>();
    logic = go->AddComponent<CountingLogicTrigger>();
    rubbed->onComplete = logic;
    Step();
    return rubbed;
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

  engine::Camera* camera = nullptr;
  std::unique_ptr<engine::Texture2D> texture;
  std::unique_ptr<engine::Sprite> sprite;
  CountingLogicTrigger* logic = nullptr;
};

}  // namespace tapline::testing
