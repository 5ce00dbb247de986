/*
 * Rebuilds the made characters in a coroutine that spreads the work over frames: it clears the old
 * objects in one, builds a figure and an icon per stored record in the next, and reports back in a
 * third. The records come from the maker screen's static instance. The two lists of game objects
 * remember what was built, so that a later run can destroy it.
 */
#include "game/modes/maker/list_character_maker_loader.h"

#include <memory>
#include <utility>

#include "engine/core/instantiate.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "game/core/game_object_extensions.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/maker/avatar_snapshot.h"
#include "game/modes/maker/character_maker_controller.h"
#include "game/modes/maker/character_maker_game_controller.h"

namespace tapline {

void ListCharacterMakerLoader::Describe(engine::TypeBuilder<ListCharacterMakerLoader>& type) {
  type.Field("container", &ListCharacterMakerLoader::container)
      .Field("loopCharacterIconTemplate", &ListCharacterMakerLoader::loopCharacterIconTemplate)
      .Field("characterMakerControllerTemplate", &ListCharacterMakerLoader::characterMakerControllerTemplate);
}

void ListCharacterMakerLoader::LoadListCharacterMaker(bool destroyOld, std::function<void()> onDone) {
  StartCoroutine(LoadListCharacterMakerCor(destroyOld, std::move(onDone)));
}

// Both parameters are taken by value, so the coroutine keeps its own callback across the waits
// after the caller has returned.
engine::Routine ListCharacterMakerLoader::LoadListCharacterMakerCor(bool destroyOld,
                                                                    std::function<void()> onDone) {
  co_yield engine::Wait::NextFrame();
  // Without this flag the new objects are added to the old ones, and the lists keep both.
  if (destroyOld) {
    for (const engine::Ref<engine::GameObject>& icon : characterIcons)
      if (icon.Get()) engine::DestroyImmediate(icon.Get());
    for (const engine::Ref<engine::GameObject>& made : madeCharacters)
      if (made.Get()) engine::DestroyImmediate(made.Get());
    // Emptied together, so that no reference to a destroyed object stays behind and the lists
    // restart in step.
    characterIcons.clear();
    madeCharacters.clear();
  }
  co_yield engine::Wait::NextFrame();
  const CharacterMakerGameController* screen = CharacterMakerGameController::instance.Get();
  const LoopCharacterIcon* iconTemplate = loopCharacterIconTemplate.Get();
  const CharacterMakerController* figureTemplate = characterMakerControllerTemplate.Get();
  // If the screen or a template is not there, nothing is built, yet the routine runs on and still
  // calls onDone.
  if (screen && iconTemplate && figureTemplate) {
    for (const CharacterMakerData& record : screen->GetListCharacterMakerData()) {
      LoopCharacterIcon* icon = engine::Instantiate(iconTemplate, container.Get(), false);
      CharacterMakerController* figure = engine::Instantiate(figureTemplate, GetTransform(), false);
      icon->character = figure;
      figure->MakeCharacter(record);
      // Follows MakeCharacter so that the recursive walk also reaches the parts attached by it.
      GameObjectExtensions::SetLayerRecursively(figure->GetGameObject(), "Map");
      figure->AdoptIcons(AvatarSnapshot::LoadSprite(record.avatarPath),
                         AvatarSnapshot::LoadSprite(record.avatarSelectedPath));
      figure->GetTransform()->SetLocalScale({kScale, kScale, kScale});
      figure->GetGameObject()->SetActive(false);
      // One entry goes into each list per record, so in a fresh build the same index names a
      // figure and its icon.
      madeCharacters.emplace_back(figure->GetGameObject());
      characterIcons.emplace_back(icon->GetGameObject());
    }
  }
  co_yield engine::Wait::NextFrame();
  if (onDone) onDone();
}

}  // namespace tapline
