#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/menus/home/character_item_ui.h"
#include "game/stage/character_config.h"

namespace tapline {

// The character test's character list: one item per configured character, in order, built once per scene.
// Its first build opens the configured default characters, each with its first song, so they stay open
// after a restart too.
class ListCharacterController : public engine::Component {
 public:
  // The same list, in the same order, as the character test plays from.
  engine::Ref<CharacterConfig> characterConfig;
  engine::Ref<CharacterItemUI> itemPrefab;
  engine::Ref<engine::Transform> container;
  bool isLoaded = false;

  static void Describe(engine::TypeBuilder<ListCharacterController>& type);

  void LoadListCharacter();
  // The ids of GameConfig::UNLOCK_CHARACTER_ID_DEFAULT, split at "," and compared untrimmed and exactly; an
  // id naming no character is passed over.
  void UnlockCharacterDefault();
};

}  // namespace tapline
