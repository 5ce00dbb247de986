#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_image.h"
#include "game/cosmetics/character_resource.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/menus/home/character_select.h"

namespace tapline {

// The character list of one slot (player, companion or opponent): the slot's collection in rows of three,
// without the characters a player can neither get nor owns. Every N-th ad-unlockable character is priced
// in coins; a locked character absent from the device shows its icon instead of a live preview; a use puts
// the character into the selected-characters store at once.
class CharacterResourceCollectionController : public CharacterSelect {
 public:
  // A row's height where the list is tall enough for it.
  static constexpr float kRowSize = 270;
  // A cap below 1 stands for no cap.
  static constexpr int kUncappedPrice = 99999999;

  std::string collectionResourcePath;
  engine::Ref<engine::UiImage> imgCharacterAvatar;
  engine::Ref<engine::GameObject> gCharacterAvatar;
  // The shown character's skills, each button opening its description; may be absent.
  engine::Ref<SkillContainerController> skillContainer;

  CharacterResourceCollection* collection = nullptr;
  // Absent while the collection is missing.
  std::optional<std::vector<std::shared_ptr<CharacterResource>>> listedCharacters;

  static void Describe(engine::TypeBuilder<CharacterResourceCollectionController>& type);

  // The coin price of an ad-unlockable character at list position `position`.
  static int PriceAt(int position, bool canUnlockByAds);

  engine::Routine UseCharacter(engine::Ref<CharacterSelectCell> cell) override;
  void Reset() override;
  void InitializeList() override;
  engine::Routine LoadPreviewObject(engine::Ref<CharacterSelectCell> cell) override;
  int GetNumberOfCells() override;
  engine::Routine ShowCellDetail(engine::Ref<CharacterSelectCell> cell) override;
  void OnEnable() override;
  engine::ListCell* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;
  void UpdateStateCell(CharacterSelectCell* cell) override;
  void OnCellClickedAgain() override;
  void OnCellClick(CharacterSelectCell* cell) override;
  void OnDisable() override;
  void SetupPreviewObject(engine::GameObject* object, CharacterSelectCell* cell) override;
  void Start() override;
  float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
  void UpdateState() override;
  engine::Routine RefreshAfterUnlock(engine::Ref<CharacterSelectCell> cell) override;

  // The characters a row shows.
  virtual int CellsPerRow() const;
  // The cell's icon in place of the preview.
  virtual void ShowAvatar(CharacterSelectCell* cell);
  virtual bool IsUnlocked(const std::string& slotKey, const std::string& id);

  // Shows a copy of a character's object in the preview area; an object without a character is ignored.
  void SetCharacter(engine::GameObject* object);
  void ClearCollection();
  // Jumps to the row of the requested (`LevelController::screenId`, then cleared) or shown character.
  void ScrollToSelected();
  bool IsListed(const CharacterResource& character) const;
  // The shared dialog with the skill's name and description.
  static void ShowSkillInfo(ISkill* skill);

 private:
  void ShowSkills(const CharacterSelectCell* cell);
};

}  // namespace tapline
