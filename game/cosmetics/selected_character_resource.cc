#include "game/cosmetics/selected_character_resource.h"

#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/game_config.h"
#include "game/net/application_client.h"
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

bool SelectedCharacterResource::RandomDorvinSelect(int index) {
  return RandomSelect(dorvins, "InUseCharacter", index);
}

bool SelectedCharacterResource::RandomSelkaSelect(int index) {
  return RandomSelect(selkas, "SK-InUseCharacter", index);
}

bool SelectedCharacterResource::RandomOPSelect(int index) {
  return RandomSelect(opponents, "OP-InUseCharacter", index);
}

bool SelectedCharacterResource::RandomSelect(const CharacterResourceCollection& collection, const char* key,
                                             int index) {
  const std::vector<CharacterResource>& characters = collection.characterResources;
  const int count = static_cast<int>(characters.size());
  if (count <= 1) return false;
  if (index == -1) index = engine::Random::Range(1, count);
  // A negative index other than -1 still names a position.
  const int position = ((index % count) + count) % count;
  engine::PlayerPrefs::SetString(key, characters[static_cast<size_t>(position)].id);
  return true;
}

void SelectedCharacterResource::DeleteAllDownloadedAssetFiles() {
  const std::string& address = GameConfig::CHARACTER_CLOUD_URL;
  if (address.empty()) return;
  // A file that was never downloaded is nothing to delete.
  (void)ApplicationClient::Instance()->FileDownloaderClient().DeleteCachedFile(address);
}

}  // namespace tapline
