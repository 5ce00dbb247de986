#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/singleton.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/character_resource_handle.h"
#include "game/cosmetics/resource_manager.h"

namespace tapline {

// The characters in use of the three slots (player, companion, opponent): their collections, the resource
// manager that can replace them from the server, and the custom characters downloaded from the server.
class SelectedCharacterResource : public Singleton<SelectedCharacterResource> {
 public:
  static constexpr const char* kDorvinsPath = "characters/collections/dorvins";
  static constexpr const char* kSelkasPath = "characters/collections/selkas";
  static constexpr const char* kOpponentsPath = "characters/collections/opponents";
  static constexpr const char* kResourceManagerPath = "characters/ResourceManager";

  engine::Ref<ResourceManager> resourceManager;
  engine::Ref<CharacterResourceCollection> dorvins;
  engine::Ref<CharacterResourceCollection> selkas;
  engine::Ref<CharacterResourceCollection> opponents;
  std::vector<std::shared_ptr<CharacterResource>> customCharacters;

  // The player's handle is cached until a reset, a random pick or a write; the companion's and opponent's
  // re-read the stored id at each access, and a GIF id makes a new handle each time.
  std::shared_ptr<const CharacterResourceHandle> Dorvin();
  std::shared_ptr<const CharacterResourceHandle> Selka();
  std::shared_ptr<const CharacterResourceHandle> Opponent();
  void SetDorvin(std::shared_ptr<const CharacterResourceHandle> handle) { dorvinHandle_ = std::move(handle); }
  void SetSelka(std::shared_ptr<const CharacterResourceHandle> handle) { selkaHandle_ = std::move(handle); }
  void SetOpponent(std::shared_ptr<const CharacterResourceHandle> handle) {
    opponentHandle_ = std::move(handle);
  }

  // A custom character's description (when the custom list is not empty), else the saved description file.
  std::shared_ptr<CharacterGifData> GetCharacterGifData(const std::string& characterId) const;
  // The collection of that asset name; null for none.
  CharacterResourceCollection* GetCollection(std::string_view name) const;
  // 0, 1 or 2 for the first slot whose character has the id; -1 for none.
  int GetSelectedCharacterType(const std::string& characterId);

  // index -1 picks at random from the second character on; another index takes the one at index modulo
  // the collection size. Stores it (only when there are two or more), clears the slot's handle and answers
  // whether there were two or more.
  bool RandomDorvinSelect(int index);
  bool RandomSelkaSelect(int index);
  bool RandomOPSelect(int index);

  // Forgets the three handles and the characters preloaded for the slots.
  void ResetSelectedCharacter();
  // Deletes the downloaded files of every character of the three collections, then the manager's bundle.
  void DeleteAllDownloadedAssetFiles();
  static void DeleteCollectionFiles(const CharacterResourceCollection* collection);

  // Fetches the custom character list (GameConfig::CUSTOM_CHARACTER_CLOUD_URL) and puts its characters in
  // the custom list, an entry replacing the one of its id; entries that do not read are logged and skipped.
  engine::Routine DownloadCustomCharacterCor();
  // Merges a custom character list ({"data": [{"ID", "Name", "Creator", "Data", "SK Only"}, …]}) into
  // `list`: an entry replaces the one of its id; entries that do not read or carry a refused id are skipped
  // with a logged error, and a list that does not read changes nothing.
  static void MergeCustomList(std::string_view text, std::vector<std::shared_ptr<CharacterResource>>& list);
  // Runs the manager's download (or cached load) and adopts the manager it delivers with its collections.
  engine::Routine DownloadResourceManagerCor();
  engine::Routine LoadResourceManagerCor();

  static void Describe(engine::TypeBuilder<SelectedCharacterResource>& type) {
    type.Field("resourceManager", &SelectedCharacterResource::resourceManager)
        .Field("dorvins", &SelectedCharacterResource::dorvins)
        .Field("selkas", &SelectedCharacterResource::selkas)
        .Field("opponents", &SelectedCharacterResource::opponents);
  }

 protected:
  void OnInstanceCreated() override;

 private:
  struct Slot;
  static const Slot kDorvin, kSelka, kOpponent;
  std::shared_ptr<const CharacterResourceHandle> Read(const Slot& slot);
  bool RandomSelect(const Slot& slot, int index);
  std::shared_ptr<CharacterResource> FindInCollection(const Slot& slot, const std::string& characterId);
  engine::Routine AdoptManager(engine::Routine fetch);

  std::shared_ptr<const CharacterResourceHandle> dorvinHandle_;
  std::shared_ptr<const CharacterResourceHandle> selkaHandle_;
  std::shared_ptr<const CharacterResourceHandle> opponentHandle_;
};

}  // namespace tapline
