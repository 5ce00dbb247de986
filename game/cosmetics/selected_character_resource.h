#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/character_resource_handle.h"

namespace tapline {

// The characters of the three selection slots (player, companion, opponent): the ones in use, read from the
// selection storage at each call, and the random pick that stores one of a slot's collection as in use.
class SelectedCharacterResource {
 public:
  static std::shared_ptr<const CharacterResourceHandle> Dorvin();
  static std::shared_ptr<const CharacterResourceHandle> Selka();
  static std::shared_ptr<const CharacterResourceHandle> Opponent();

  // Each slot's collection.
  inline static CharacterResourceCollection dorvins;
  inline static CharacterResourceCollection selkas;
  inline static CharacterResourceCollection opponents;

  // index -1 picks at random, never the collection's first; another index takes the character at index
  // modulo the collection size. Stores it as in use and answers whether the collection has more than one.
  static bool RandomDorvinSelect(int index);
  static bool RandomSelkaSelect(int index);
  static bool RandomOPSelect(int index);

  // Deletes the downloaded character files: so far the cached character collection of
  // GameConfig::CHARACTER_CLOUD_URL (the collections' records carry no downloads of their own yet).
  static void DeleteAllDownloadedAssetFiles();

 private:
  static bool RandomSelect(const CharacterResourceCollection& collection, const char* key, int index);
};

}  // namespace tapline
