#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_image.h"
#include "game/cosmetics/custom_object_collections.h"
#include "game/menus/home/character_select.h"

namespace tapline {

// The list of one skin kind: the items of the collection its kind's service holds, one recycled cell per
// item, each previewed through its record's own load (a locked one by its icon when
// `isShowAvatarWhenLocked`). The list opens on the item in use, which is clicked and put in use the first
// time its cell is built; each later opening jumps back to the item last shown.
class BaseObjectListController : public CharacterSelect {
 public:
  // A cell's height, where the list is tall enough for it.
  static constexpr float kCellSize = 280;

  // Scene data the list does not read.
  std::string collectionResourcePath;
  engine::Ref<engine::UiImage> imgCharacterAvatar;
  bool isShowAvatarWhenLocked = true;
  // Taken once, at start: a collection the service replaces later shows in a list made after that.
  engine::Ref<CustomObjectCollection> collection;

  static void Describe(engine::TypeBuilder<BaseObjectListController>& type);

  // The base use; a preview of another item (or none) never stands in the preload cache for this one.
  engine::Routine UseCharacter(engine::Ref<CharacterSelectCell> cell) override;
  void InitializeList() override;
  engine::Routine LoadPreviewObject(engine::Ref<CharacterSelectCell> cell) override;
  int GetNumberOfCells() override;
  engine::Routine ShowCellDetail(engine::Ref<CharacterSelectCell> cell) override;
  // The guide line cleared; the first-open set-up, else a jump back to the item last shown.
  void OnEnable() override;
  engine::ListCell* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;
  void UpdateStateCell(CharacterSelectCell* cell) override;
  void OnDisable() override;
  void Start() override;
  float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
  void UpdateState() override;

  // The collection to show; null (logged) when the kind has none.
  virtual CustomObjectCollection* GetItemCollection() = 0;

  // Frees the assets nothing uses any more; for the screen's own controls.
  void ClearCollection();
  // The index of the shown item in the collection: 0 for none, -1 when the collection does not list it.
  int SelectedIndex() const;

 protected:
  // Whether the cell template is of the class this list fills.
  virtual bool AcceptsCell(const CharacterSelectCell& /*cell*/) const { return true; }
  // The guide line of an item no ad unlocks, in English.
  virtual const char* EventOnlyGuide() const { return "This item is received from event only!"; }

 private:
  void JumpToSelected();
  void ShowAvatar(const CharacterSelectCell& cell);

  // The item whose template `selectedObject` is.
  std::string previewedId_;
};

}  // namespace tapline
