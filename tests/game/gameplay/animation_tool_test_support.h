/*
 * Provides the world in which AnimationTool's operations are called by name and their effect on
 * the controller is read back as text. Call runs an operation on the tool, the tool reaches the
 * controller through GameStatic, and the overridden operations there append one line each to
 * calls. Operations that write controller fields directly leave no line, so tests read those
 * fields instead. Since calls grows until it is cleared, a test making several calls empties it
 * between them.
 */
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/tween/ease.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_static_store.h"
#include "game/gameplay/animation_tool.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// Records the controller operations the tool passes its values on to, instead of running them.
class ToolSpyController : public GameController {
 public:
  // The overrides do not call the base class, so a recorded operation has no effect on the game
  // beyond its line.
  void ChangeScrollSpeed(float factor, float seconds) override {
    Record("ChangeScrollSpeed", {factor, seconds});
  }
  void AddScrollSpeed(float delta, float seconds) override { Record("AddScrollSpeed", {delta, seconds}); }
  void SetMapZoom(float zoom, float seconds) override { Record("SetMapZoom", {zoom, seconds}); }
  void SetMainCamZoom46(float size, float seconds) override { Record("SetMainCamZoom46", {size, seconds}); }
  void AddCameraZoom(float map, float hud, float seconds) override {
    Record("AddCameraZoom", {map, hud, seconds});
  }
  void SetCameraZoom(float zoom, float seconds, engine::Ease ease) override {
    Record("SetCameraZoom", {zoom, seconds}, ease);
  }
  void SetCameraHudZoom54(float zoom, float seconds, engine::Ease ease) override {
    Record("SetCameraHudZoom54", {zoom, seconds}, ease);
  }
  void AddCameraHudZoom55(float amount, float seconds, engine::Ease ease) override {
    Record("AddCameraHudZoom55", {amount, seconds}, ease);
  }
  // The brackets keep an empty text visible, and the flags print as 1 or 0 in the order position,
  // rotation, scale: a rotation shake without a camera part reads "ScreenShake [0.5,1] [] 010".
  void ScreenShake(const std::string& stage, const std::string& camera, bool position, bool rotation,
                   bool scale) override {
    calls.push_back("ScreenShake [" + stage + "] [" + camera + "] " + std::to_string(position) +
                    std::to_string(rotation) + std::to_string(scale));
  }
  void FocusCharacter(Character* character) override {
    // A null character is recorded as "none", so a focus on nobody can be told from no call at
    // all.
    calls.push_back("FocusCharacter " +
                    (character ? character->GetGameObject()->Name() : std::string("none")));
  }
  void ChangeTapArea(engine::GameObject* prefab) override {
    // Unlike the character above, the prefab must not be null.
    calls.push_back("ChangeTapArea " + prefab->Name());
  }
  void NextLevel() override { calls.push_back("NextLevel"); }
  void GoToHome() override { calls.push_back("GoToHome"); }

  std::vector<std::string> calls;

 private:
  // Builds the name, then each value after a space, then the ease's name if there is one, as in
  // "SetCameraZoom 1.5 0.5 OutQuad". Unset stands for an operation that takes no ease.
  void Record(const char* name, std::initializer_list<float> values,
              engine::Ease ease = engine::Ease::Unset) {
    std::string call = name;
    for (float v : values) {
      char text[32];
      // Seven significant digits hide float rounding, so 0.2f prints as 0.2, and %g drops trailing
      // zeros, so 2.0f prints as 2. The longest result, such as " -1.234567e-38", fits the buffer
      // easily.
      std::snprintf(text, sizeof(text), " %.7g", v);
      call += text;
    }
    if (ease != engine::Ease::Unset) call += " " + std::string(engine::Easing::Name(ease));
    calls.push_back(call);
  }
};

// A running game (the spy, kept inactive so only its fields and the tool's calls take part) on a stage with
// the three characters, a health bar at 50 of 100 and a level controller; the tool on an object of its own.
class AnimationToolWorld : public engine::testing::WorldTest {
 protected:
  AnimationToolWorld() {
    engine::GameObject* game = engine::GameObject::Create("GameController");
    game->SetActive(false);
    game_ = game->AddComponent<ToolSpyController>();
    engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = game_;
    stage_ = engine::GameObject::Create("Stage")->AddComponent<MapData>();
    // stage_ has to be set before the singers are made, because Singer puts each new object under
    // the stage's transform.
    game_->mapData = stage_;
    stage_->myPlayer = Singer("Mira");
    stage_->opPlayer = Singer("Orin");
    stage_->selkaPlayer = Singer("Lumi");
    bar_ = engine::GameObject::Create("HealthBar")->AddComponent<HealthBar>();
    bar_->MAX_HEALTH = 100;
    // Half full, so that health has room to move both ways.
    bar_->currentHealth = 50;
    game_->healthBar = bar_;
    game_->dvDamageReceivedRatio = 1;
    level_ = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    tool_ = engine::GameObject::Create("Tool")->AddComponent<AnimationTool>();
  }

  Character* Singer(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(stage_->GetTransform());
    return object->AddComponent<Character>();
  }
  // Calls the tool by name, as stage data does; returns whether an operation of that argument kind ran.
  bool Call(const char* operation, const engine::Argument& argument = {}) {
    // The argument's kind helps to choose the operation, so the literal's type matters: 2.0f asks
    // for a float operation and 1 for an integer one. SetMainCamZoom46 exists both for a text and
    // for an object.
    return engine::InvokeOperation(tool_, operation, argument);
  }

  // Typed as the spy so tests can read calls, while GameStatic hands the same object out as a
  // plain GameController.
  ToolSpyController* game_ = nullptr;
  MapData* stage_ = nullptr;
  HealthBar* bar_ = nullptr;
  LevelController* level_ = nullptr;
  AnimationTool* tool_ = nullptr;
};

}  // namespace tapline::testing
