#include "game/cosmetics/selected_character_resource.h"

#include "game/storage/storage_registry.h"

namespace tapline {

std::shared_ptr<const CharacterResourceHandle> SelectedCharacterResource::Dorvin() {
  return std::make_shared<const CharacterResourceHandle>(
      StorageRegistry::Instance().PlayerSelections().PlayerCharacterId());
}

std::shared_ptr<const CharacterResourceHandle> SelectedCharacterResource::Selka() {
  return std::make_shared<const CharacterResourceHandle>(
      StorageRegistry::Instance().PlayerSelections().CompanionCharacterId());
}

std::shared_ptr<const CharacterResourceHandle> SelectedCharacterResource::Opponent() {
  return std::make_shared<const CharacterResourceHandle>(
      StorageRegistry::Instance().PlayerSelections().OpponentCharacterId());
}

}  // namespace tapline
