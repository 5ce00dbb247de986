#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component_type.h"
#include "game/cosmetics/character_resource.h"
#include "game/cosmetics/saved_gif_characters.h"
#include "game/menus/home/character_resource_collection_controller.h"

namespace tapline {

// The character maker's list of made characters: the character list with one character a row, listing
// the characters saved on the device, then the custom characters the game downloaded. It stands with the
// list it extends, above the modes' floor.
class CustomCharacterListController : public CharacterResourceCollectionController {
 public:
  static constexpr const char* kSavedKey = SavedGifCharacters::kKey;

  static void Describe(engine::TypeBuilder<CustomCharacterListController>& type);

  // The stored list of saved characters (SavedGifCharacters).
  static engine::Status AddNewCharacter(std::string_view id) {
    return SavedGifCharacters::AddNewCharacter(id);
  }
  static void RemoveCharacter(std::string_view id) { SavedGifCharacters::RemoveCharacter(id); }
  static std::vector<std::shared_ptr<CharacterResource>> LoadCharacterList() {
    return SavedGifCharacters::LoadCharacterList();
  }

  int CellsPerRow() const override;
  // One row per character, with no empty row after them.
  int GetNumberOfCells() override;
  // The records are read anew at every opening.
  void OnEnable() override;
};

}  // namespace tapline
