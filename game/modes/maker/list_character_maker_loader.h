#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

namespace tapline {

class CharacterMakerController;
class LoopCharacterIcon;

// Rebuilds the stored made characters for the maker's mixing map: per record a hidden figure under the
// loader, assembled from its parts and showing its two avatars as icons, and a loop icon in `container`
// that holds it.
class ListCharacterMakerLoader : public engine::Component {
 public:
  engine::Ref<engine::Transform> container;
  engine::Ref<LoopCharacterIcon> loopCharacterIconTemplate;
  engine::Ref<CharacterMakerController> characterMakerControllerTemplate;
  std::vector<engine::Ref<engine::GameObject>> madeCharacters;
  std::vector<engine::Ref<engine::GameObject>> characterIcons;

  static constexpr float kScale = 1.2f;

  static void Describe(engine::TypeBuilder<ListCharacterMakerLoader>& type);

  // Starts the rebuild and returns at once; `onDone` runs in the third frame after.
  void LoadListCharacterMaker(bool destroyOld, std::function<void()> onDone);
  engine::Routine LoadListCharacterMakerCor(bool destroyOld, std::function<void()> onDone);
};

}  // namespace tapline
