/*
 * Sets up two character test scenes on top of the common game scene. Each composer passes
 * ComposeGameScene factories for its own controller and music controller, the first also for its
 * interface and health bar, then adjusts the result and returns the controller. A small table says
 * where the test figures come from, and registration turns its rows into templates under the
 * simulator's character folder. The roster stage that one row reads is registered by
 * RegisterCharacterContent, which must have run before that figure is built.
 */
#include "game/scenes/character_test_scene_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "game/catalogue/level_controller.h"
#include "game/core/scene_names.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/modes/character_test/character_simulator_music_controller.h"
#include "game/modes/character_test/character_test_game_ui.h"
#include "game/modes/character_test/character_test_simulator_game_controller.h"
#include "game/modes/character_test/character_test_simulator_game_controller_v2.h"
#include "game/modes/character_test/character_test_simulator_music_controller_v2.h"
#include "game/scenes/character_content.h"
#include "game/scenes/game_scene.h"
#include "game/stage/character.h"

namespace tapline {
namespace {

using engine::GameObject;

// Where each catalogue character's figure comes from: a roster template, or a character of a stage.
struct TestCharacterSource {
  // Appended to kCharacterFolder to form the template's name: the folder plus "hero" gives the
  // figure taken from "characters/mira".
  const char* id;
  const char* templatePath;
  // Empty when the template itself is the figure, otherwise the name of the child to take out of
  // it. Its first character is read unchecked, so it must not be null.
  const char* child;
};
// The registered builders keep references to these rows, so the table needs static lifetime; a
// local array would leave them dangling.
constexpr TestCharacterSource kTestCharacters[] = {
    {"hero", "characters/mira", ""},
    {"partner", "characters/lumi", ""},
    {"rival", "characters/orin", ""},
    {"vex", kRosterStagePath, "Vex"},
};

// Returns a detached, inactive copy of the figure, or null after logging an error. For "vex" it
// loads the roster stage and picks the child "Vex"; for "hero" the template is the figure.
GameObject* BuildTestCharacter(const TestCharacterSource& source) {
  const GameObject* model = engine::Templates::Load(source.templatePath);
  if (model && *source.child) {
    const engine::Transform* child = model->GetTransform()->Find(source.child);
    // A missing child becomes a null model and so ends in the same error as a missing template.
    model = child ? child->GetGameObject() : nullptr;
  }
  if (!model || !model->GetComponent<Character>()) {
    engine::Log::Error(std::string("Character test: no figure for ") + source.id);
    return nullptr;
  }
  GameObject* figure = engine::Instantiate(model);
  // Passing false keeps the figure's local placement, so a character taken out of a stage does not
  // carry the stage's own offset along.
  figure->GetTransform()->SetParent(nullptr, false);
  figure->SetActive(false);
  return figure;
}

}  // namespace

CharacterTestSimulatorGameController* ComposeCharacterTestSimulator() {
  LevelController* level = LevelController::ins.Get();
  GameSceneParts parts;
  parts.music = [](GameObject& object) -> MusicController* {
    return object.AddComponent<CharacterSimulatorMusicController>();
  };
  parts.ui = [](GameObject& object) -> GameUI* { return object.AddComponent<CharacterTestGameUI>(); };
  parts.health = [](GameObject& object) -> HealthBar* {
    return object.AddComponent<CharacterTestHealthBar>();
  };
  const GameScene scene = ComposeGameScene(
      level ? level->GetCurrentSong().get() : nullptr, NoteTravel::kDown,
      [](GameObject& object) -> GameController* {
        return object.AddComponent<CharacterTestSimulatorGameController>();
      },
      parts);
  // A silent song has no audio to count down: the song's time bar stays out of this HUD.
  std::erase_if(scene.ui->listStartGame, [](const engine::Ref<GameObject>& object) {
    // An empty reference stays in the list. An object with a MusicTimeBar is both hidden and
    // dropped, since hiding alone would leave it within reach of code that walks the list.
    if (!object || !object->GetComponent<MusicTimeBar>()) return false;
    object->SetActive(false);
    return true;
  });
  // The cast relies on the factory above creating this very type; the two must change together.
  auto* controller = static_cast<CharacterTestSimulatorGameController*>(scene.controller);
  controller->defaultCharacterPrefab = engine::Templates::Load("characters/default-dv");
  return controller;
}

CharacterTestSimulatorGameControllerV2* ComposeCharacterTestSimulatorV2() {
  LevelController* level = LevelController::ins.Get();
  // Just the music factory is set, so the interface and the health bar are left to
  // ComposeGameScene, unlike in the first simulator.
  GameSceneParts parts;
  parts.music = [](GameObject& object) -> MusicController* {
    return object.AddComponent<CharacterTestSimulatorMusicControllerV2>();
  };
  const GameScene scene = ComposeGameScene(
      level ? level->GetCurrentSong().get() : nullptr, NoteTravel::kDown,
      [](GameObject& object) -> GameController* {
        return object.AddComponent<CharacterTestSimulatorGameControllerV2>();
      },
      parts);
  auto* controller = static_cast<CharacterTestSimulatorGameControllerV2*>(scene.controller);
  // Beside the stage, so the character alone stays in the stage camera's view once the stage hides.
  GameObject* alone = GameObject::Create("DefaultMap");
  // Without a map, or with a map that has no parent, the object stays at the scene's root.
  if (scene.map)
    if (engine::Transform* stageParent = scene.map->GetTransform()->Parent())
      alone->GetTransform()->SetParent(stageParent, false);
  controller->defaultMapObject = alone;
  return controller;
}

void RegisterCharacterTestSimulatorContent() {
  engine::ComponentType::Of<CharacterTestSimulatorGameControllerV2>();
  engine::ComponentType::Of<CharacterTestSimulatorMusicControllerV2>();
  engine::ComponentType::Of<CharacterTestSimulatorGameController>();
  engine::ComponentType::Of<CharacterSimulatorMusicController>();
  engine::ComponentType::Of<CharacterTestGameUI>();
  engine::ComponentType::Of<CharacterTestHealthBar>();
  for (const TestCharacterSource& source : kTestCharacters)
    engine::Templates::Register(
        std::string(CharacterTestSimulatorGameController::kCharacterFolder) + source.id,
        [&source] { return BuildTestCharacter(source); });
  // The lambda drops the controller that the composer returns, as the scene needs just the
  // composing.
  engine::SceneManager::Register(SceneNames::SCENE_GAME_CHARACTER_TEST,
                                 [] { ComposeCharacterTestSimulator(); });
  engine::SceneManager::Register(SceneNames::SCENE_GAME_CHARACTER_TEST_V2,
                                 [] { ComposeCharacterTestSimulatorV2(); });
}

}  // namespace tapline
