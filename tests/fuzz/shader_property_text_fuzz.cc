#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/set_full_screen_effect.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A running controller with a main camera and a full-screen effect whose pass is on.
struct Stage {
  Stage() {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    engine::GameObject* game = engine::GameObject::Create("game");
    game->SetActive(false);
    auto* controller = game->AddComponent<tapline::GameController>();
    controller->mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject::Create("holder")->AddComponent<tapline::GameStatic>()->gameController = controller;
    effect = engine::GameObject::Create("effect")->AddComponent<tapline::SetFullScreenEffect>();
    effect->material = &material;
    effect->qualityLevels.clear();
    effect->AddEffect();
    world->Step(1.0 / 60.0);
  }
  std::unique_ptr<engine::World> world;
  engine::Material material{"Tapline/Fuzz"};
  tapline::SetFullScreenEffect* effect = nullptr;
};

}  // namespace

// A property text from stage data (bundles carry it): its parts rebuild the text, and the three operations
// make at most one record per name, and only from texts with enough parts; never a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Stage stage;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const tapline::ShaderPropertyText parts(text);
  Check(parts.parts.size() == static_cast<size_t>(std::count(text.begin(), text.end(), ':')) + 1);
  std::string joined;
  for (size_t i = 0; i < parts.parts.size(); ++i) joined += (i ? ":" : "") + std::string(parts.parts[i]);
  Check(joined == text);
  (void)parts.Number(1, 0);
  (void)parts.Switch(3);

  stage.effect->StopAllCoroutines();
  stage.effect->propertyControls.clear();
  stage.effect->SetShaderProperty(text);
  stage.effect->AddShaderPropertyValue(text);
  stage.effect->SetShaderPropertyAutoResetValueToDefaultData(text);
  const size_t records = stage.effect->propertyControls.size();
  Check(parts.parts.size() < 3 ? records == 0 : records == 1);
  stage.world->Step(1.0 / 60.0);
  return 0;
}
