/*
 * Drives a recycling list of collectable items and the preview of the chosen one, on top of
 * CharacterSelect. Start fetches the collection and attaches the list view, which gets its cell
 * count, sizes and filled cells from the callbacks here. The selection is kept as an item id,
 * because a cell can be reused for another item as the list scrolls. Previewing a cell either
 * shows its icon or runs the item's load routine and places the loaded object in the preview area.
 */
#include "game/menus/browse/custom/base_object_list_controller.h"

#include <algorithm>
#include <memory>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/wait.h"
#include "engine/resources/resources.h"
#include "engine/ui/recycling_list_view.h"
#include "game/core/common_util.h"
#include "game/core/game_object_extensions.h"
#include "game/downloads/load_results.h"
#include "game/storage/player_data_store.h"
#include "game/ui/animation/show_animation.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void BaseObjectListController::Describe(engine::TypeBuilder<BaseObjectListController>& type) {
  type.Inherit<CharacterSelect>()
      .Field("collectionResourcePath", &BaseObjectListController::collectionResourcePath)
      .Field("imgCharacterAvatar", &BaseObjectListController::imgCharacterAvatar)
      .Field("isShowAvatarWhenLocked", &BaseObjectListController::isShowAvatarWhenLocked)
      .Operation("ClearCollection", &BaseObjectListController::ClearCollection);
}

// An empty id stands for the first item and gives 0 even without a collection; -1 means that the
// id was not found. Null entries are passed over but still count as positions.
int BaseObjectListController::SelectedIndex() const {
  if (selectedId.empty()) return 0;
  const CustomObjectCollection* shown = collection.Get();
  if (!shown) return -1;
  for (size_t i = 0; i < shown->collection.size(); ++i)
    if (shown->collection[i] && shown->collection[i]->Id() == selectedId) return static_cast<int>(i);
  return -1;
}

// An item the collection does not list (stored before the collection changed) makes no jump.
void BaseObjectListController::JumpToSelected() {
  engine::RecyclingListView* list = scroller.Get();
  const int index = SelectedIndex();
  // Checked against the list's own cell count, since index 0 also comes back when there is no
  // collection and the list may still be empty.
  if (list && index >= 0 && index < list->NumberOfCells()) list->JumpToDataIndex(index, 0, 0, true);
}

void BaseObjectListController::Start() {
  // The collection has to be in place before the list view is attached, because the cell callbacks
  // read it, and the jump needs the attached list.
  collection = GetItemCollection();
  if (const CustomObjectCollection* shown = collection.Get()) {
    const std::string stored = InUseId();
    if (std::none_of(shown->collection.begin(), shown->collection.end(),
                     [&stored](const auto& item) { return item && item->Id() == stored; }))
      engine::Log::Error("Skin list " + selectId + ": the stored id " + stored +
                         " names no item; it stays stored and no item shows in use");
  }
  AttachListView();
  JumpToSelected();
  if (engine::UiText* guide = guideText.Get()) guide->SetText("");
  CharacterSelect::Start();
}

void BaseObjectListController::OnEnable() {
  if (engine::UiText* guide = guideText.Get()) guide->SetText("");
  // Once isInitialized is set the list is kept and only scrolled back to the selection.
  if (!isInitialized)
    InitializeList();
  else
    JumpToSelected();
}

// Empties the cache slot only when the item really became the one in use and is not the one last
// previewed. With A previewed and B taken into use, the slot is reset; if B is not taken, InUseId
// differs from its id and the slot stays as it is.
engine::Routine BaseObjectListController::UseCharacter(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  // Copied before the yield, since the cell may be destroyed or show another item by the time the
  // base routine ends.
  const std::string id = cell->characterModel;
  co_yield CharacterSelect::UseCharacter(cell);
  // Play then loads the item in use itself.
  if (previewedId_ != id && InUseId() == id)
    if (engine::Ref<engine::GameObject>* slot = CacheSlot()) slot->Reset();
}

void BaseObjectListController::InitializeList() {
  InitializeRecycledList();
}

void BaseObjectListController::OnDisable() {
  CharacterSelect::OnDisable();
  if (engine::UiImage* avatar = imgCharacterAvatar.Get()) avatar->GetGameObject()->SetActive(false);
}

int BaseObjectListController::GetNumberOfCells() {
  const CustomObjectCollection* shown = collection.Get();
  return shown ? static_cast<int>(shown->collection.size()) : 0;
}

float BaseObjectListController::GetCellViewSize(engine::RecyclingListView& list, int /*dataIndex*/) {
  return FitCell(list, kCellSize);
}

// Returns null, and so no cell, when the template is missing or of another class, or when the
// index lies outside the collection.
engine::ListCell* BaseObjectListController::GetCellView(engine::RecyclingListView& list, int dataIndex,
                                                        int /*cellIndex*/) {
  const CharacterSelectCell* prototype = cellView.Get();
  if (!prototype || !AcceptsCell(*prototype)) {
    engine::Log::Error("Skin list " + selectId + ": its cell template is missing or of another class");
    return nullptr;
  }
  const CustomObjectCollection* shown = collection.Get();
  if (!shown || dataIndex < 0 || dataIndex >= static_cast<int>(shown->collection.size())) return nullptr;
  CharacterSelectCell* cell = list.GetCell(prototype);
  const std::shared_ptr<CustomObjectResource>& item = shown->collection[static_cast<size_t>(dataIndex)];
  // The new item has to be shown first: UpdateStateCell looks up the lock and in-use state by the
  // cell's characterModel, which in a reused cell could still be that of the former item.
  cell->Show(item);
  UpdateStateCell(cell);
  // After scrolling, the selected item may sit in a different cell object, so the reference is
  // renewed whenever its cell is filled.
  if (item && item->Id() == selectedId) lastCellSelected = cell;
  return cell;
}

void BaseObjectListController::UpdateStateCell(CharacterSelectCell* cell) {
  if (cell)
    UpdateRecycledCell(*cell, PlayerDataStore::IsCharacterUnlocked(selectId, cell->characterModel),
                       InUseId() == cell->characterModel);
}

void BaseObjectListController::UpdateState() {
  // Reaches active cells only; the others get their state when GetCellView fills them.
  if (engine::RecyclingListView* list = scroller.Get()) list->RefreshActiveCells();
}

engine::Routine BaseObjectListController::ShowCellDetail(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  // Set before the base routine runs, so that a cell filled meanwhile is already recognised as the
  // selected one.
  selectedId = cell->characterModel;
  co_yield CharacterSelect::ShowCellDetail(cell);
  // The cell may have been destroyed during the yield, so it is tested again.
  if (!cell) co_return;
  // Also for an item already owned: the line tells how the item is had, not whether it is.
  if (engine::UiText* guide = guideText.Get())
    guide->SetText(cell->IsEventOnly() ? TranslatedToast::Translate(EventOnlyGuide()) : "");
}

void BaseObjectListController::ShowAvatar(const CharacterSelectCell& cell) {
  if (engine::UiImage* avatar = imgCharacterAvatar.Get()) {
    avatar->SetSprite(cell.sprite.Get());
    avatar->SetPreserveAspect(true);
  }
  SetShown(tCharacterShow, false);
  if (engine::UiImage* avatar = imgCharacterAvatar.Get()) avatar->GetGameObject()->SetActive(true);
}

// Steps the item's load routine by hand in order to look at each result: a failure ends the
// preview, a plain wait is passed on, and a loaded object is placed, activated and yielded to the
// caller as a Ref.
engine::Routine BaseObjectListController::LoadPreviewObject(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  // A locked item is reduced to its icon only when isShowAvatarWhenLocked is set; otherwise it
  // loads like an owned one.
  const bool showIcon = cell->isLock && isShowAvatarWhenLocked;
  SetShown(tCharacterShow, !showIcon);
  if (engine::UiImage* avatar = imgCharacterAvatar.Get()) avatar->GetGameObject()->SetActive(showIcon);
  if (showIcon) {
    ShowAvatar(*cell);
    co_return;
  }
  // The shared pointer keeps the record alive during the load, even if the cell moves on to
  // another item.
  const std::shared_ptr<const CharacterResource> record = cell->CharacterResource();
  engine::Routine load = record->Load();
  while (load.MoveNext()) {
    const engine::RoutineItem& item = load.Current();
    if (item.Value().As<LoadFailedResult>()) co_return;
    const auto* loaded = item.Value().As<LoadedObjectResult>();
    if (!loaded) {
      // Neither a failure nor a loaded object, so it is a wait of the load itself; yielding it
      // unchanged lets the load resume when it asked to.
      co_yield engine::Wait::Same(item);
      continue;
    }
    auto* object = dynamic_cast<engine::GameObject*>(loaded->loadedObject.Get());
    engine::Transform* area = tCharacterShow.Get();
    if (!object || !area) co_return;
    selectedObject = object;
    previewedId_ = record->Id();
    engine::GameObject* placed = nullptr;
    // An object that already lives in a loaded scene is moved into the area itself. A template, or
    // an object outside a loaded scene, is instantiated and stays untouched.
    if (!object->IsTemplate() && object->GetScene() && object->GetScene()->IsLoaded()) {
      // Reparenting that keeps the world size rewrites the local scale, for example from 1 to 0.5
      // under a parent of scale 2, so the scale is saved and put back.
      const engine::Vector3 scale = object->GetTransform()->LocalScale();
      object->GetTransform()->SetParent(area, true);
      object->GetTransform()->SetLocalScale(scale);
      placed = object;
    } else {
      placed = engine::Instantiate(object, area);
      engine::Transform* at = placed->GetTransform();
      at->SetLocalRotation(engine::Quaternion::Identity());
      // Without isResetPosition the copy keeps the source object's own local offset inside the
      // area.
      at->SetLocalPosition(isResetPosition ? engine::Vector3{} : object->GetTransform()->LocalPosition());
    }
    // Removed before the object is activated, so that the animation does not play in the preview.
    CommonUtil::DestroyComponentImmediate<ShowAnimation>(placed);
    placed->SetActive(true);
    co_yield engine::Yield::Value(engine::Ref<engine::GameObject>(placed));
  }
}

// The collection and its cells stay as they are; only assets that nothing uses are released.
void BaseObjectListController::ClearCollection() {
  (void)engine::Resources::UnloadUnusedAssets();
}

}  // namespace tapline
