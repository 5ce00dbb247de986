/*
 * Runs the character list of one slot, such as player, companion or opponent. Start picks which of
 * the collection's characters to list, and rows, coin prices and the scroll target all work on
 * positions in listedCharacters. For a chosen cell LoadPreviewObject yields a live copy of the
 * character or falls back to an avatar picture, and SetupPreviewObject places and scales the copy.
 * UseCharacter hands the chosen record to SelectedCharacterResource. The routines wait across
 * frames, so what a cell holds may have changed when they go on.
 */
#include "game/menus/home/character_resource_collection_controller.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/recycling_list_view.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/cosmetics/character_resource_handle.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/downloads/load_results.h"
#include "game/stage/character.h"
#include "game/storage/player_data_store.h"
#include "game/ui/layout/widget_world_anchor.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

constexpr int kPlayerOrder = 20;
constexpr int kCompanionOrder = 10;
constexpr int kOpponentOrder = 20;
constexpr float kPreviewJumpSeconds = 0.5f;

// A load delivers the character's template object or its Character component.
Character* CharacterOf(engine::Object* loaded) {
  // Null comes back for a null load, an object of another type or a template without the
  // component, since dynamic_cast passes null through.
  if (auto* object = dynamic_cast<engine::GameObject*>(loaded)) return object->GetComponent<Character>();
  return dynamic_cast<Character*>(loaded);
}

std::string_view FileName(std::string_view path) {
  // The path a/b/List gives List, and a path with no slash is returned whole. The result is a view
  // into the argument's text, so it must not outlive it.
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void CharacterResourceCollectionController::Describe(
    engine::TypeBuilder<CharacterResourceCollectionController>& type) {
  type.Inherit<CharacterSelect>()
      .Field("collectionResourcePath", &CharacterResourceCollectionController::collectionResourcePath)
      .Field("imgCharacterAvatar", &CharacterResourceCollectionController::imgCharacterAvatar)
      .Field("gCharacterAvatar", &CharacterResourceCollectionController::gCharacterAvatar)
      .Field("skillContainer", &CharacterResourceCollectionController::skillContainer)
      .Operation("ClearCollection", &CharacterResourceCollectionController::ClearCollection);
}

int CharacterResourceCollectionController::PriceAt(int position, bool canUnlockByAds) {
  const int every = GameConfig::NUM_CHARACTER_BEFORE_CHARACTER_MUST_UNLOCK_BY_COIN;
  // A result of 0 means no coin price. The test of every against 1 stands before the remainder,
  // which would otherwise divide by zero.
  if (GameConfig::IS_COIN_SYSTEM_ENABLED < 1 || !canUnlockByAds || position < 1 || every < 1 ||
      position % every != 0)
    return 0;
  // A configured maximum below 1 sets no cap of its own; kUncappedPrice is the bound then.
  const int cap = GameConfig::MAX_COIN_NEED_TO_UNLOCK_CHARACTER < 1
                      ? kUncappedPrice
                      : GameConfig::MAX_COIN_NEED_TO_UNLOCK_CHARACTER;
  // The first priced position costs the default, and each later one a step more. With every 5,
  // default 100 and step 50, position 5 costs 100 and position 10 costs 100 + 5 * 50 / 5 = 150,
  // while position 7 has already returned 0. Position is a multiple of every here, so the division
  // leaves no remainder.
  const int price = GameConfig::NUM_COIN_UNLOCK_CHARACTER_DEFAULT +
                    (position - every) * GameConfig::NUM_COIN_INCREASE_FOR_EACH_CHARACTER_NEED_UNLOCK / every;
  return std::min(price, cap);
}

bool CharacterResourceCollectionController::IsListed(const CharacterResource& character) const {
  // A character that is neither unlockable by ads nor available still appears once it is unlocked
  // in this list's slot, so an owned one does not vanish.
  return character.canUnlockByAds || character.IsAvaiable() ||
         PlayerDataStore::IsCharacterUnlocked(selectId, character.Id());
}

bool CharacterResourceCollectionController::IsUnlocked(const std::string& slotKey, const std::string& id) {
  return PlayerDataStore::IsCharacterUnlocked(slotKey, id);
}

void CharacterResourceCollectionController::Start() {
  collection = SelectedCharacterResource::Instance()->GetCollection(FileName(collectionResourcePath));
  if (collection) {
    // An empty list differs from none: without a collection the optional stays unset and the view
    // gets no rows.
    listedCharacters.emplace();
    for (const std::shared_ptr<CharacterResource>& character : collection->Resources())
      if (character && IsListed(*character)) listedCharacters->push_back(character);
    const std::string stored = InUseId();
    // The player slot also takes made and downloaded characters, which the collection does not list.
    if (std::none_of(listedCharacters->begin(), listedCharacters->end(),
                     [&](const auto& character) { return character->Id() == stored; }) &&
        !SelectedCharacterResource::Instance()->GetCharacterGifData(stored))
      engine::Log::Error("Character list " + selectId + ": the stored id " + stored +
                         " names no listed character; nothing is in use");
  }
  // The list is filled before the view is attached and scrolled, because GetNumberOfCells,
  // GetCellView and ScrollToSelected read it.
  AttachListView();
  ScrollToSelected();
  CharacterSelect::Start();
}

void CharacterResourceCollectionController::InitializeList() {
  InitializeRecycledList();
}

int CharacterResourceCollectionController::CellsPerRow() const {
  return CharacterSelectCellMulti::NUMBER_OF_CELL;
}

int CharacterResourceCollectionController::GetNumberOfCells() {
  if (!listedCharacters) return 0;
  // With 3 cells per row, 7 characters give 7 / 3 + 1 = 3 rows. An exact multiple such as 6 also
  // gives 3, the last one with an empty slice.
  return static_cast<int>(listedCharacters->size()) / CellsPerRow() + 1;
}

float CharacterResourceCollectionController::GetCellViewSize(engine::RecyclingListView& list,
                                                             int /*dataIndex*/) {
  return FitCell(list, kRowSize);
}

engine::ListCell* CharacterResourceCollectionController::GetCellView(engine::RecyclingListView& list,
                                                                     int dataIndex, int /*cellIndex*/) {
  auto* prototype = dynamic_cast<const CharacterSelectCellMulti*>(cellView.Get());
  if (!prototype) {
    engine::Log::Error("Character list " + selectId + ": its cell template is not a row of characters");
    return nullptr;
  }
  const int perRow = CellsPerRow();
  std::vector<std::shared_ptr<CharacterResource>> slice;
  const int first = dataIndex * perRow;
  const int count = listedCharacters ? static_cast<int>(listedCharacters->size()) : 0;
  // With 3 per row, row 2 starts at 6, so of 7 characters it gets just index 6; a row past the end
  // gets none.
  for (int d = first; d >= 0 && d < count && d < first + perRow; ++d) {
    const std::shared_ptr<CharacterResource>& character = (*listedCharacters)[static_cast<size_t>(d)];
    // The price follows the position among the listed characters, not in the collection, and is
    // worked out again whenever a row is built. It goes into the shared record before the row is
    // shown from it.
    character->coin = PriceAt(d, character->canUnlockByAds);
    slice.push_back(character);
  }
  auto* row = list.GetCell(prototype);
  row->Show(slice, selectId, dataIndex);
  for (const engine::Ref<CharacterSelectCell>& cell : row->cells)
    if (cell && cell->GetGameObject()->ActiveSelf()) UpdateStateCell(cell.Get());
  // Rows are recycled, so the one holding the selected character is remembered anew when it is
  // built again.
  for (const std::shared_ptr<CharacterResource>& character : slice)
    if (character->Id() == selectedId) lastCellSelected = row;
  return row;
}

void CharacterResourceCollectionController::UpdateStateCell(CharacterSelectCell* cell) {
  // In use means stored for the slot; selectedId, the character last opened in the list, may
  // differ.
  if (cell)
    UpdateRecycledCell(*cell, IsUnlocked(selectId, cell->characterModel), InUseId() == cell->characterModel);
}

void CharacterResourceCollectionController::UpdateState() {
  if (engine::RecyclingListView* list = scroller.Get()) list->RefreshActiveCells();
}

void CharacterResourceCollectionController::ScrollToSelected() {
  if (!listedCharacters) return;
  const auto positionOf = [this](const std::string& id) {
    for (size_t i = 0; i < listedCharacters->size(); ++i)
      if ((*listedCharacters)[i]->Id() == id) return static_cast<int>(i);
    return -1;
  };
  // An unlisted id gives -1, which the max below turns into row 0.
  int index = selectedId.empty() ? 0 : positionOf(selectedId);
  // A one-time request through screenId beats the selection if it names a listed character. It is
  // cleared either way, so the next opening does not jump there again.
  if (LevelController* level = LevelController::ins.Get(); level && !level->screenId.empty()) {
    if (const int requested = positionOf(level->screenId); requested >= 0) index = requested;
    level->screenId.clear();
  }
  const int row = std::max(0, index / CellsPerRow());
  if (engine::RecyclingListView* list = scroller.Get(); list && row < list->NumberOfCells())
    list->JumpToDataIndex(row, 0, 0, true);
}

void CharacterResourceCollectionController::OnEnable() {
  if (engine::UiText* guide = guideText.Get()) guide->SetText("");
  // Skipped until the list is initialised; Start makes the first scroll itself.
  if (isInitialized && scroller) ScrollToSelected();
  // The preview area comes back with the list, not when the list hides: it may live outside the list
  // (in the world, behind the canvas), where showing it on hide would leave it on screen under other lists.
  SetShown(tCharacterShow, true);
  CharacterSelect::OnEnable();
}

void CharacterResourceCollectionController::OnDisable() {
  CharacterSelect::OnDisable();
  SetShown(gCharacterAvatar, false);
  if (SkillContainerController* skills = skillContainer.Get()) skills->Clear();
}

void CharacterResourceCollectionController::OnCellClick(CharacterSelectCell* cell) {
  // The old skills go at once, while the new preview may still be loading; ShowSkills fills the
  // row again when the avatar or figure is up.
  if (SkillContainerController* skills = skillContainer.Get()) skills->Clear();
  CharacterSelect::OnCellClick(cell);
}

void CharacterResourceCollectionController::ShowSkills(const CharacterSelectCell* cell) {
  SkillContainerController* row = skillContainer.Get();
  if (!row || !cell) return;
  std::vector<ISkill*> skills;
  const std::shared_ptr<tapline::CharacterResource> record = cell->CharacterResource();
  if (!record) return;
  for (const engine::Ref<BaseSkill>& skill : record->Skills())
    if (BaseSkill* shown = skill.Get()) skills.push_back(shown);
  row->Show(skills, false, &CharacterResourceCollectionController::ShowSkillInfo);
}

void CharacterResourceCollectionController::ShowSkillInfo(ISkill* skill) {
  if (CommonPopup* popup = CommonPopup::ins(); popup && skill)
    popup->ShowMessage(skill->Name(), skill->Information(), true);
}

engine::Routine CharacterResourceCollectionController::ShowCellDetail(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  // Taken before the wait, since the cell may be gone afterwards. The guide text checks the cell
  // again for the same reason.
  selectedId = cell->characterModel;
  co_yield CharacterSelect::ShowCellDetail(cell);
  if (engine::UiText* guide = guideText.Get())
    guide->SetText(cell && cell->IsEventOnly()
                       ? TranslatedToast::Translate("This character is received from event only!")
                       : "");
}

// The fallback picture for locked characters and failed loads. It takes the place of the preview
// area, so one is hidden as the other is shown. A null cell keeps the previous sprite and leaves
// the skill row as it is.
void CharacterResourceCollectionController::ShowAvatar(CharacterSelectCell* cell) {
  if (engine::UiImage* avatar = imgCharacterAvatar.Get(); avatar && cell) {
    avatar->SetSprite(cell->sprite.Get());
    avatar->SetPreserveAspect(true);
  }
  SetShown(tCharacterShow, false);
  SetShown(gCharacterAvatar, true);
  ShowSkills(cell);
}

engine::Routine CharacterResourceCollectionController::LoadPreviewObject(
    engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  const std::shared_ptr<const CharacterResource> record = cell->CharacterResource();
  // A locked character gets a live preview only if it is already downloaded and the download
  // button is enabled; otherwise the avatar stands in and nothing is loaded.
  const bool fetched = GameConfig::ENABLE_DOWNLOAD_CHARACTER_BUTTON >= 1 && record->IsDownloaded();
  if (cell->isLock && !fetched) {
    ShowAvatar(cell.Get());
    co_return;
  }
  engine::Routine load = record->Load();
  // The load is stepped by hand to look at each item: a failure ends in the avatar, a loaded
  // object is copied into the area, and anything else is a wait passed on to the caller.
  while (load.MoveNext()) {
    const engine::RoutineItem& item = load.Current();
    if (item.Value().As<LoadFailedResult>()) {
      DebugLogger::Log("LOAD CHARACTER FAILED: LoadFailedResult");
      ShowAvatar(cell.Get());
      co_return;
    }
    const auto* loaded = item.Value().As<LoadedObjectResult>();
    if (!loaded) {
      co_yield engine::Wait::Same(item);
      continue;
    }
    Character* character = CharacterOf(loaded->loadedObject.Get());
    engine::Transform* area = tCharacterShow.Get();
    if (!character || !area) {
      DebugLogger::Log("LOAD CHARACTER FAILED: no character in " + record->Id());
      ShowAvatar(cell.Get());
      co_return;
    }
    // Remembers the template, while the copy made below is what is shown and yielded.
    selectedObject = character->GetGameObject();
    SetShown(tCharacterShow, true);
    SetShown(gCharacterAvatar, false);
    DebugLogger::Log("LOAD CHARACTER SUCCESS: Character");
    engine::GameObject* copy = engine::Instantiate(character->GetGameObject(), area);
    engine::Transform* placed = copy->GetTransform();
    if (isResetPosition) placed->SetLocalPosition({});
    placed->SetLocalRotation(engine::Quaternion::Identity());
    // The copy's own resources are waited for before it is handed on, so the caller does not
    // receive a half-loaded figure.
    if (Character* shown = copy->GetComponent<Character>()) co_yield shown->LoadCharacterResource();
    // Checked again because the cell may have gone during the waits.
    if (cell && cell->downloadButton) cell->downloadButton->GetGameObject()->SetActive(false);
    co_yield engine::Yield::Value(engine::Ref<engine::GameObject>(copy));
  }
}

void CharacterResourceCollectionController::SetupPreviewObject(engine::GameObject* object,
                                                               CharacterSelectCell* cell) {
  CharacterSelect::SetupPreviewObject(object, cell);
  if (!object) return;
  Character* character = object->GetComponent<Character>();
  engine::Transform* area = tCharacterShow.Get();
  // A figure with a foot point is moved to the area's position through SetPosition; one without it
  // is not moved here.
  if (character && area && character->footTranform) character->SetPosition(area->Position());
  if (area) {
    // A stand fitted under a ceiling measures the new figure afresh.
    if (auto* stand = area->GetGameObject()->GetComponentInParent<WidgetWorldAnchor>()) stand->FitAnew();
    // A jump still running from the last preview is stopped first, or two tweens would move the
    // same area at once.
    engine::Tweens::Kill(engine::Ref<engine::Object>(area));
    engine::Tweens::LocalJump(area, {}, 1, 1, kPreviewJumpSeconds);
  }
  ShowSkills(cell);
  if (!character) return;
  // The flag counts the other way round for the opponent: a character with isDorvinPrefab set
  // passes false in the player slot and true in the opponent slot. The companion passes false
  // whatever the flag, and its order of 10 is lower than the 20 of the other two.
  if (IsPlayerSlot()) {
    character->ResetScale(!character->isDorvinPrefab);
    character->SetSortingOrder(kPlayerOrder);
  } else if (IsCompanionSlot()) {
    character->ResetScale(false);
    character->SetSortingOrder(kCompanionOrder);
  } else if (IsOpponentSlot()) {
    character->ResetScale(character->isDorvinPrefab);
    character->SetSortingOrder(kOpponentOrder);
  }
}

void CharacterResourceCollectionController::OnCellClickedAgain() {
  // Without a preview object that carries a Character the click does nothing.
  if (engine::GameObject* preview = previewObject.Get())
    if (Character* character = preview->GetComponent<Character>()) character->RandomAction();
}

engine::Routine CharacterResourceCollectionController::UseCharacter(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  // Read before the wait: a recycled cell may carry another character by the time the base routine
  // ends.
  const std::shared_ptr<const CharacterResource> record = cell->CharacterResource();
  co_yield CharacterSelect::UseCharacter(cell);
  auto handle = std::make_shared<const CharacterResourceHandle>(record);
  SelectedCharacterResource& store = *SelectedCharacterResource::Instance();
  // The slot decides which of the three selections is replaced; a list for another slot changes
  // none of them.
  if (IsPlayerSlot())
    store.SetDorvin(std::move(handle));
  else if (IsCompanionSlot())
    store.SetSelka(std::move(handle));
  else if (IsOpponentSlot())
    store.SetOpponent(std::move(handle));
}

engine::Routine CharacterResourceCollectionController::RefreshAfterUnlock(
    engine::Ref<CharacterSelectCell> cell) {
  // LoadPreviewObject can show a locked cell as a mere avatar, so the lock state is refreshed
  // before the preview is asked for again. Putting the character in use comes last, once the
  // preview routine has ended.
  UpdateStateCell(currentCell.Get());
  co_yield ShowPreview(cell);
  StartUseCharacter(currentCell.Get());
}

void CharacterResourceCollectionController::Reset() {
  CharacterSelect::Reset();
  SelectedCharacterResource::Instance()->ResetSelectedCharacter();
}

void CharacterResourceCollectionController::SetCharacter(engine::GameObject* object) {
  Character* character = object ? object->GetComponent<Character>() : nullptr;
  engine::Transform* area = tCharacterShow.Get();
  // An object without a Character leaves the current preview untouched.
  if (!character || !area) return;
  for (int i = 0; i < area->ChildCount(); ++i) engine::Destroy(area->GetChild(i)->GetGameObject());
  engine::GameObject* copy = engine::Instantiate(character->GetGameObject(), area);
  // No cell belongs to this preview, so ShowSkills returns without changing the skill row.
  SetupPreviewObject(copy, nullptr);
}

// The result is dropped, so nothing here waits for the unload.
void CharacterResourceCollectionController::ClearCollection() {
  (void)engine::Resources::UnloadUnusedAssets();
}

}  // namespace tapline
