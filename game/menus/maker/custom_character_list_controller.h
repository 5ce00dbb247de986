#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_image.h"
#include "game/cosmetics/character_resource.h"
#include "game/cosmetics/saved_gif_characters.h"
#include "game/menus/home/character_resource_collection_controller.h"

namespace tapline {

// The made characters' list: the custom GIF characters saved on the device, then the ones the game
// downloaded, a character a row, for the player, companion or opponent slot (the slot button cycles them).
// A companion-only character (no "Sing0") goes into the companion slot only, and unlocking one unlocks it
// for all three slots. Each character shows its health icon, fetched once the list opens and kept on its
// record. It stands with the list it extends, above the modes' floor.
class CustomCharacterListController : public CharacterResourceCollectionController {
 public:
  static constexpr const char* kSavedKey = SavedGifCharacters::kKey;

  // One per slot, in slot order: player, companion, opponent.
  std::vector<engine::Ref<engine::Sprite>> spritesIcon;
  engine::Ref<engine::UiImage> imgIconType;
  int characterTypeIndex = 0;
  // The avatar routine started last.
  engine::RoutineHandle iconRoutine;

  static void Describe(engine::TypeBuilder<CustomCharacterListController>& type);

  // The stored list of saved characters (SavedGifCharacters).
  static engine::Status AddNewCharacter(std::string_view id) {
    return SavedGifCharacters::AddNewCharacter(id);
  }
  static void RemoveCharacter(std::string_view id) { SavedGifCharacters::RemoveCharacter(id); }
  static std::vector<std::shared_ptr<CharacterResource>> LoadCharacterList() {
    return SavedGifCharacters::LoadCharacterList();
  }

  // A character's row: lower than a row of three, so that several show at once.
  static constexpr float kCharacterRowSize = 76;

  int CellsPerRow() const override;
  float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
  // One row per character, with no empty row after them.
  int GetNumberOfCells() override;
  // The records are read anew at every opening.
  void OnEnable() override;

  // The next slot: its icon, its key, its character in use, and the current cell shown again under it.
  void OnSwitchCharacterType();
  void CompleteUnlock() override;
  engine::Routine UseCharacter(engine::Ref<CharacterSelectCell> cell) override;
  engine::Routine LoadPreviewObject(engine::Ref<CharacterSelectCell> cell) override;
  void ShowAvatar(CharacterSelectCell* cell) override;
  // The collection's detail step empties the guide after the avatar named the character there; the name
  // stays unless the step put a message of its own.
  engine::Routine ShowCellDetail(engine::Ref<CharacterSelectCell> cell) override;
  // The cell's icon and the avatar's: its record's, once the list's icon pass has had it fetched.
  engine::Routine LoadCellIconCor(engine::Ref<CharacterSelectCell> cell);

 private:
  // Every listed record without an icon gets its description's health icon, fetched onto the device and
  // kept on the record, and the cells showing it take it as it lands.
  engine::Routine LoadListIconsCor();
  engine::Routine LoadIconOf(std::shared_ptr<CharacterResource> record);
  static void ShowIcon(CharacterSelectCell& cell, engine::Sprite* icon);

  engine::RoutineHandle iconsRoutine_;
  // The icon pass has been over the whole list since it was last opened.
  bool iconsLoaded_ = false;
  // Keep the fetched icons alive with the list.
  std::vector<std::shared_ptr<engine::Texture2D>> iconTextures_;
  std::vector<std::shared_ptr<engine::Sprite>> iconSprites_;
};

}  // namespace tapline
