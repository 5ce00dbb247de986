/*
 * Builds the character list once, with one item for each config entry, in config order.
 * LoadListCharacter first has the default characters stored as unlocked, and only then creates the
 * items and hands them their data. Later calls return at once.
 */
#include "game/menus/home/list_character_controller.h"

#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/text/strings.h"
#include "game/core/game_config.h"

namespace tapline {

void ListCharacterController::Describe(engine::TypeBuilder<ListCharacterController>& type) {
  type.Field("characterConfig", &ListCharacterController::characterConfig)
      .Field("itemPrefab", &ListCharacterController::itemPrefab)
      .Field("container", &ListCharacterController::container)
      .Operation("LoadListCharacter", &ListCharacterController::LoadListCharacter);
}

void ListCharacterController::LoadListCharacter() {
  if (isLoaded) return;
  UnlockCharacterDefault();
  // Set before the references are checked, so a list that lacks one reports the error once and
  // does not try again.
  isLoaded = true;
  const CharacterConfig* config = characterConfig.Get();
  const CharacterItemUI* prototype = itemPrefab.Get();
  engine::Transform* parent = container.Get();
  if (!config || !prototype || !parent) {
    engine::Log::Error("Character test: the character list lacks its characters, item template or container");
    return;
  }
  for (size_t i = 0; i < config->characterData.size(); ++i) {
    CharacterItemUI* item = engine::Instantiate(prototype, parent);
    // Switched on explicitly, so that a template kept inactive still gives visible items.
    item->GetGameObject()->SetActive(true);
    item->SetInfo(static_cast<int>(i), config->characterData[i]);
  }
}

void ListCharacterController::UnlockCharacterDefault() {
  const CharacterConfig* config = characterConfig.Get();
  if (!config) return;
  // The setting is a comma-separated list of ids. An id that matches no character is passed over,
  // and for a repeated characterID only the first entry is stored.
  for (const std::string& id : engine::Strings::Split(GameConfig::UNLOCK_CHARACTER_ID_DEFAULT, ","))
    for (const CharacterData& character : config->characterData)
      if (character.characterID == id) {
        CharacterItemUI::StoreUnlocked(character);
        break;
      }
}

}  // namespace tapline
