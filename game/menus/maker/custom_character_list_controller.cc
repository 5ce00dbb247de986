/*
 * Lists the loaded and the downloaded characters together, one per row, and lets the player use
 * them in one of several slots. The base class does most of the selecting, unlocking and
 * previewing; the overrides add the slot rules, the guide text and the icons. OnEnable builds the
 * list and starts one pass that fetches missing icons record by record. The avatar's routine does
 * not fetch: it waits until its record has an icon or iconsLoaded_ says the pass is over.
 */
#include "game/menus/maker/custom_character_list_controller.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/wait.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_text.h"
#include "game/core/debug_logger.h"
#include "game/core/game_object_extensions.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/stage/character.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

// Indexed by the slot number OnSwitchCharacterType works out, so the order here is the order in
// which the switch button steps through the slots.
const char* const kSlotKeys[] = {CharacterSelect::CHARACTER_SELECT_ID_DV,
                                 CharacterSelect::CHARACTER_SELECT_ID_SK,
                                 CharacterSelect::CHARACTER_SELECT_ID_OP};

// A missing record, or one without gif data, counts as usable in every slot.
bool IsCompanionOnly(const CharacterResource* record) {
  return record && record->gifCharacterData && record->gifCharacterData->isSKOnly();
}

// The guide is a single low line: a served character's name and its maker's share it.
std::string OnOneLine(std::string name) {
  // A name "Fox\nby Ann" becomes "Fox by Ann".
  std::replace(name.begin(), name.end(), '\n', ' ');
  return name;
}

}  // namespace

void CustomCharacterListController::Describe(engine::TypeBuilder<CustomCharacterListController>& type) {
  type.Inherit<CharacterResourceCollectionController>()
      .Field("spritesIcon", &CustomCharacterListController::spritesIcon)
      .Field("imgIconType", &CustomCharacterListController::imgIconType)
      .Operation("OnSwitchCharacterType", &CustomCharacterListController::OnSwitchCharacterType);
}

int CustomCharacterListController::CellsPerRow() const {
  return 1;
}

float CustomCharacterListController::GetCellViewSize(engine::RecyclingListView& list, int /*dataIndex*/) {
  // Every row has the same size, so the data index plays no part.
  return FitCell(list, kCharacterRowSize);
}

int CustomCharacterListController::GetNumberOfCells() {
  // One cell per record: five loaded and two downloaded characters give 7. Before the list has
  // been built the answer is 0.
  return listedCharacters ? static_cast<int>(listedCharacters->size()) : 0;
}

void CustomCharacterListController::OnEnable() {
  std::vector<std::shared_ptr<CharacterResource>> records = LoadCharacterList();
  // Downloaded characters go after the loaded ones; empty entries are left out here.
  for (const std::shared_ptr<CharacterResource>& downloaded :
       SelectedCharacterResource::Instance()->customCharacters)
    if (downloaded) records.push_back(downloaded);
  listedCharacters = std::move(records);
  // The list is replaced before this reload and before the base's OnEnable, so both find the new
  // records. Until isInitialized is set the view is not reloaded from here.
  if (engine::RecyclingListView* list = scroller.Get(); list && isInitialized) list->ReloadData();
  CharacterResourceCollectionController::OnEnable();
  // An earlier pass would go on over the old records and could fetch the same icons alongside the
  // new one.
  if (iconsRoutine_) StopCoroutine(iconsRoutine_);
  iconsRoutine_ = StartCoroutine(LoadListIconsCor());
}

void CustomCharacterListController::OnSwitchCharacterType() {
  ++characterTypeIndex;
  // With three icons the index runs 0, 1, 2, 0. With no icons it returns to 0 each time, so the
  // first slot stays chosen.
  if (characterTypeIndex >= static_cast<int>(spritesIcon.size())) characterTypeIndex = 0;
  if (engine::UiImage* icon = imgIconType.Get(); icon && !spritesIcon.empty())
    icon->SetSprite(spritesIcon[static_cast<size_t>(characterTypeIndex)].Get());
  // An index above 2, possible with more than three icons, also lands on the last key, which keeps
  // the array access in range.
  selectId = kSlotKeys[characterTypeIndex <= 0 ? 0 : characterTypeIndex == 1 ? 1 : 2];
  selectedId = engine::PlayerPrefs::GetString(InUseKey(), "");
  UpdateState();
  // The current cell is clicked again so that what is shown for it is worked out for the new slot.
  if (CharacterSelectCell* cell = currentCell.Get()) OnCellClick(cell);
}

void CustomCharacterListController::CompleteUnlock() {
  CharacterResourceCollectionController::CompleteUnlock();
  CharacterSelectCell* cell = currentCell.Get();
  if (!cell) return;
  const std::shared_ptr<CharacterResource> record = cell->CharacterResource();
  // Other characters keep just what the base's unlock gave them.
  if (!IsCompanionOnly(record.get())) return;
  // A companion-only character is had in every slot at once.
  PlayerDataStore::SetCharacterUnlocked(CHARACTER_SELECT_ID_DV, selectedId, 1);
  PlayerDataStore::SetCharacterUnlocked(CHARACTER_SELECT_ID_SK, record->Id(), 1);
  PlayerDataStore::SetCharacterUnlocked(CHARACTER_SELECT_ID_OP, record->Id(), 1);
}

engine::Routine CustomCharacterListController::UseCharacter(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  const std::shared_ptr<CharacterResource> record = cell->CharacterResource();
  if (!record || !record->gifCharacterData) co_return;
  // Tested before the base routine runs, so a companion-only character in another slot ends in a
  // toast with the selection untouched.
  if (IsCompanionOnly(record.get()) && !IsCompanionSlot()) {
    TranslatedToast::Show("This character is SK only");
    co_return;
  }
  co_yield CharacterResourceCollectionController::UseCharacter(cell);
  // The cell may have gone while the base routine was waiting, and the lines below dereference it.
  if (!cell) co_return;
  UpdateState();
  ShowButtonsAfterUse(*cell);
  SelectedCharacterResource::Instance()->ResetSelectedCharacter();
  DebugLogger::Log("OnCharacterUse: " + cell->characterModel + " " + cell->characterName() + " " +
                   cell->characterDescription + " " + std::to_string(cell->coin) + " " +
                   DebugLogger::TextOf(cell->isLock) + " " + DebugLogger::TextOf(cell->isInUse));
}

// Steps the base routine by hand, passing each of its waits on unchanged, and continues once it
// has run out. The preview should then stand under tCharacterShow, and the icon its Character
// carries is shown in the cell.
engine::Routine CustomCharacterListController::LoadPreviewObject(engine::Ref<CharacterSelectCell> cell) {
  engine::Routine load = CharacterResourceCollectionController::LoadPreviewObject(cell);
  while (load.MoveNext()) co_yield engine::Wait::Same(load.Current());
  engine::Transform* area = tCharacterShow.Get();
  Character* shown = area ? area->GetGameObject()->GetComponentInChildren<Character>() : nullptr;
  if (shown && cell && shown->icon) {
    ShowIcon(*cell, shown->icon.Get());
    // Kept on the record as well, so that the icon pass skips it and a later avatar finds it
    // without waiting.
    if (const std::shared_ptr<CharacterResource> record = cell->CharacterResource())
      record->iconSprite = shown->icon;
  }
  co_yield engine::Wait::NextFrame();
}

void CustomCharacterListController::ShowAvatar(CharacterSelectCell* cell) {
  CharacterResourceCollectionController::ShowAvatar(cell);
  // Hidden until the new icon is there; otherwise the previous character's picture would stand
  // beside the new name.
  if (engine::UiImage* avatar = imgCharacterAvatar.Get()) avatar->SetEnabled(false);
  if (engine::UiText* guide = guideText.Get(); guide && cell)
    guide->SetText(OnOneLine(cell->characterName()));
  // A routine still waiting for the previous cell's icon would otherwise put that icon into the
  // avatar after this one.
  if (iconRoutine) StopCoroutine(iconRoutine);
  iconRoutine = StartCoroutine(LoadCellIconCor(cell));
}

engine::Routine CustomCharacterListController::ShowCellDetail(engine::Ref<CharacterSelectCell> cell) {
  co_yield CharacterResourceCollectionController::ShowCellDetail(cell);
  // The character's name is a fallback: text the base routine has put into the guide is kept.
  if (engine::UiText* guide = guideText.Get(); guide && cell && guide->Text().empty())
    guide->SetText(OnOneLine(cell->characterName()));
}

engine::Routine CustomCharacterListController::LoadCellIconCor(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  const std::shared_ptr<CharacterResource> record = cell->CharacterResource();
  if (!record) co_return;
  // The list's icon pass fetches it; a second fetch of the same file would race the first.
  while (!record->Icon() && !iconsLoaded_) co_yield engine::Wait::NextFrame();
  engine::Sprite* icon = record->Icon();
  // No icon at the end of the pass means the record has none to fetch or its fetch or decoding
  // failed; the avatar then stays hidden. The cell is tested again because the wait can span many
  // frames.
  if (!icon || !cell) co_return;
  if (engine::UiImage* avatar = imgCharacterAvatar.Get()) {
    avatar->SetSprite(icon);
    avatar->SetEnabled(true);
  }
  ShowIcon(*cell, icon);
}

// Loads the icons one after another, each fetch finishing before the next begins, and puts each
// into the visible cells as soon as it is there.
engine::Routine CustomCharacterListController::LoadListIconsCor() {
  // Lowered before the first wait, so that LoadCellIconCor keeps waiting while this pass runs.
  iconsLoaded_ = false;
  // A copy, because OnEnable can replace the list while this routine is suspended; the shared
  // pointers keep the records alive meanwhile.
  const std::vector<std::shared_ptr<CharacterResource>> records =
      listedCharacters ? *listedCharacters : std::vector<std::shared_ptr<CharacterResource>>{};
  for (const std::shared_ptr<CharacterResource>& record : records) {
    if (!record || record->Icon()) continue;
    engine::Routine load = LoadIconOf(record);
    co_yield std::move(load);
    // An empty icon here means the load gave nothing; the pass goes on with the next record.
    engine::Sprite* icon = record->Icon();
    engine::RecyclingListView* list = scroller.Get();
    if (!icon || !list) continue;
    // Rows are recycled as the list scrolls, so the cells showing this record are looked up after
    // the load rather than remembered from before it.
    for (engine::ListCell* shown : list->ActiveCells())
      if (auto* row = dynamic_cast<CharacterSelectCellMulti*>(shown))
        for (const engine::Ref<CharacterSelectCell>& cell : row->cells)
          if (cell && cell->HasCharacterResource() && cell->CharacterResource() == record)
            ShowIcon(*cell, icon);
  }
  // Raised even when some icons failed, since routines waiting for one of those would otherwise
  // never end.
  iconsLoaded_ = true;
}

// Takes the record by value, so the routine holds it across the fetch.
engine::Routine CustomCharacterListController::LoadIconOf(std::shared_ptr<CharacterResource> record) {
  const std::shared_ptr<const CharacterGifData> data = record->gifCharacterData;
  if (!data || data->health_icon_url.empty()) co_return;
  // Shared with the fetch, which reports through it: a path still empty afterwards means there is
  // no file.
  auto file = std::make_shared<std::filesystem::path>();
  engine::Routine fetch = data->FetchHealthIcon(file);
  co_yield std::move(fetch);
  // A failed fetch has said so; the cell keeps its look without an icon.
  if (file->empty()) co_return;
  engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(*file);
  // A read error is carried over as the image's error, so the one test below covers an unreadable
  // file and an undecodable one.
  engine::Result<engine::Image> image =
      bytes ? engine::DecodeImage(bytes.Value())
            : engine::Result<engine::Image>(engine::Error{bytes.ErrorMessage()});
  if (!image) {
    DebugLogger::LogError("Made characters: the icon of " + record->Id() +
                          " does not read: " + image.ErrorMessage());
    co_return;
  }
  // The controller's vectors own the texture and the sprite, while the record is handed a plain
  // pointer. Clearing either vector while records still show their icons would leave those icons
  // without their data.
  engine::Texture2D* texture = iconTextures_.emplace_back(engine::Texture2D::FromImage(image.Value())).get();
  // The rectangle covers the whole texture: one of 128 by 64 gives 0, 0, 128, 64.
  iconSprites_.push_back(engine::Sprite::Create(
      texture,
      engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
      {0.5f, 0.5f}, 100));
  record->iconSprite = iconSprites_.back().get();
}

void CustomCharacterListController::ShowIcon(CharacterSelectCell& cell, engine::Sprite* icon) {
  // Enabled last, once the sprite and its aspect setting are in place; a cell without an image is
  // passed over.
  if (engine::UiImage* image = cell.image.Get()) {
    image->SetSprite(icon);
    image->SetPreserveAspect(true);
    image->SetEnabled(true);
  }
}

}  // namespace tapline
