/*
 * Puts character records on list cells and keeps their lock, selected and in-use marks in step.
 * Show binds a record and copies its id, price and ad rule into the cell; UpdateStatus later
 * compares that id, so binding comes first. A cell hands refreshes and clicks to its
 * CharacterSelect owner. A row deals a run of records out to its child cells and works out their
 * marks from stored data, while the custom variant replaces the in-use flag with a slot lookup.
 */
#include "game/menus/home/character_select_cell.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/menus/browse/download_manager.h"
#include "game/menus/home/character_select.h"
#include "game/storage/player_data_store.h"

namespace tapline {

// isLock, isSelect and isInUse are not registered, because UpdateStatus computes them at run time.
void CharacterSelectCell::Describe(engine::TypeBuilder<CharacterSelectCell>& type) {
  type.Field("BGSelect", &CharacterSelectCell::BGSelect)
      .Field("image", &CharacterSelectCell::image)
      .Field("txtName", &CharacterSelectCell::txtName)
      .Field("gLock", &CharacterSelectCell::gLock)
      .Field("gSelect", &CharacterSelectCell::gSelect)
      .Field("gInUse", &CharacterSelectCell::gInUse)
      .Field("characterModel", &CharacterSelectCell::characterModel)
      .Field("sprite", &CharacterSelectCell::sprite)
      .Field("downloadButton", &CharacterSelectCell::downloadButton)
      .Field("coin", &CharacterSelectCell::coin)
      .Field("eventId", &CharacterSelectCell::eventId)
      .Field("characterDescription", &CharacterSelectCell::characterDescription)
      .Field("canUnlockByAds", &CharacterSelectCell::canUnlockByAds)
      .Field("onUnlock", &CharacterSelectCell::onUnlock)
      .Operation("OnClick", &CharacterSelectCell::OnClick)
      .Operation("OnUnlock", &CharacterSelectCell::OnUnlock)
      .Operation("OnClickDownloadButton", &CharacterSelectCell::OnClickDownloadButton);
}

// Falls back to the empty record so that callers can dereference the result without a check.
// Inside the class this name means the method, which is why the type is spelled
// tapline::CharacterResource there.
std::shared_ptr<CharacterResource> CharacterSelectCell::CharacterResource() const {
  return record_ ? record_ : EmptyCharacterResource::Default();
}

// Mixes the cell's own ad flag with the event id of the bound record. With canUnlockByAds true the
// answer is false whatever event the record names; with it false, a non-empty event id decides.
bool CharacterSelectCell::IsEventOnly() const {
  return !canUnlockByAds && !CharacterResource()->avaiableInEventId.empty();
}

// A null record is replaced by the empty one, so after this call HasCharacterResource() is true
// even when null was passed.
void CharacterSelectCell::Show(std::shared_ptr<tapline::CharacterResource> record) {
  if (!record) record = EmptyCharacterResource::Default();
  sprite = record->Icon();
  characterModel = record->Id();
  coin = record->coin;
  // `eventId` stays as the scene set it: the record's event id names an event, not a scene to open.
  canUnlockByAds = record->canUnlockByAds;
  // The move leaves `record` null, so every copy out of it is made above and the code below reads
  // record_.
  record_ = std::move(record);
  // A recycled cell must not keep the icon of the record it showed before.
  if (engine::UiImage* icon = image.Get()) {
    icon->SetEnabled(sprite != nullptr);
    if (sprite) {
      icon->SetSprite(sprite.Get());
      icon->SetPreserveAspect(true);
    }
  }
  if (DownloadButtonUI* button = downloadButton.Get()) {
    button->GetGameObject()->SetActive(GameConfig::ENABLE_DOWNLOAD_CHARACTER_BUTTON >= 1 &&
                                       !record_->IsDownloaded());
    // The loading icon follows the manager's state, not the cell's, so a cell bound again while
    // its character is still downloading shows it again.
    const DownloadManager* downloads = DownloadManager::Instance();
    SetShown(button->iconLoading, downloads && downloads->IsDownloadingCharacter(*record_));
  }
  // characterName() reads record_, so this has to follow the binding above.
  if (engine::UiText* label = txtName.Get()) label->SetText(characterName());
}

// An owner that is already set wins over the search. While there is none, RefreshCell and OnClick
// do nothing.
void CharacterSelectCell::Start() {
  if (!BGSelect) BGSelect = GetGameObject()->GetComponentInParent<CharacterSelect>(true);
}

void CharacterSelectCell::RefreshCell() {
  if (CharacterSelect* owner = BGSelect.Get()) owner->UpdateStateCell(this);
}

// Only the selection is decided here, by comparing ids; the caller has already worked out the
// other two states. The flags are stored even when a mark object is not set.
void CharacterSelectCell::UpdateStatus(bool locked, const std::string& selectedId, bool inUse) {
  isSelect = selectedId == characterModel;
  if (engine::GameObject* mark = gLock.Get()) mark->SetActive(locked);
  if (engine::GameObject* mark = gSelect.Get()) mark->SetActive(isSelect);
  if (engine::GameObject* mark = gInUse.Get()) mark->SetActive(inUse);
  isLock = locked;
  isInUse = inUse;
}

void CharacterSelectCell::OnClickDownloadButton() {
  const std::shared_ptr<tapline::CharacterResource> record = CharacterResource();
  if (DownloadManager* downloads = DownloadManager::Instance()) {
    // The callbacks hold a checked reference instead of `this`, since the cell can be gone by the
    // time the download ends.
    const engine::Ref<CharacterSelectCell> self(this);
    downloads->DownloadCharacter(
        record,
        [self](const tapline::CharacterResource& done) {
          if (self) self->OnCharacterDownloaded(done);
        },
        [self](const tapline::CharacterResource& failed) {
          if (self) self->OnCharacterDownloadFailed(failed);
        },
        nullptr);
  }
  if (DownloadButtonUI* button = downloadButton.Get()) SetShown(button->iconLoading, true);
}

void CharacterSelectCell::OnCharacterDownloaded(const tapline::CharacterResource& /*record*/) {
  if (DownloadButtonUI* button = downloadButton.Get()) button->GetGameObject()->SetActive(false);
}

void CharacterSelectCell::OnCharacterDownloadFailed(const tapline::CharacterResource& /*record*/) {
  if (DownloadButtonUI* button = downloadButton.Get()) SetShown(button->iconLoading, false);
}

void CharacterSelectCell::OnClick() {
  if (CharacterSelect* owner = BGSelect.Get()) owner->OnCellClick(this);
}

// The listeners run at once; the punch starts 1.5 seconds later and lasts 0.5, so it ends about 2
// seconds after the call. Without an image only the listeners run.
void CharacterSelectCell::OnUnlock() {
  onUnlock.Invoke();
  if (engine::UiImage* icon = image.Get())
    engine::Tweens::PunchScale(icon->GetTransform(), engine::Vector3::One() * kUnlockPunch,
                               kUnlockPunchSeconds, 10, 1)
        .SetDelay(kUnlockPunchDelay);
}

void CharacterSelectCellMulti::Describe(engine::TypeBuilder<CharacterSelectCellMulti>& type) {
  type.Inherit<CharacterSelectCell>().Field("cells", &CharacterSelectCellMulti::cells);
}

// Keeps the key for UpdateStatus, which builds its lookups from it, so a row is shown before its
// marks are updated. Two characters on three cells fill cells 0 and 1 and hide cell 2; characters
// past the last cell are not shown.
void CharacterSelectCellMulti::Show(
    const std::vector<std::shared_ptr<tapline::CharacterResource>>& characters, const std::string& key,
    int /*rowIndex*/) {
  slotKey = key;
  for (size_t i = 0; i < static_cast<size_t>(NUMBER_OF_CELL) && i < cells.size(); ++i) {
    CharacterSelectCell* cell = cells[i].Get();
    if (!cell) continue;
    const bool used = i < characters.size();
    // An unused cell is hidden without being rebound, so it still holds the record it had before.
    if (used) cell->Show(characters[i]);
    cell->GetGameObject()->SetActive(used);
  }
}

// Forwards to the child cells, so the owner receives each of them and not the row itself.
void CharacterSelectCellMulti::RefreshCell() {
  for (const engine::Ref<CharacterSelectCell>& cell : cells)
    if (cell) cell->RefreshCell();
}

// The item in use is read once for the whole row, and is empty when nothing is stored under the
// key. Ownership is looked up for each cell by its characterModel.
void CharacterSelectCellMulti::UpdateStatus(const std::string& selectedId) {
  const std::string inUse = engine::PlayerPrefs::GetString(slotKey + CharacterSelect::kInUseSuffix, "");
  for (const engine::Ref<CharacterSelectCell>& cell : cells)
    if (cell)
      cell->UpdateStatus(!PlayerDataStore::IsCharacterUnlocked(slotKey, cell->characterModel), selectedId,
                         inUse == cell->characterModel);
}

void CustomCharacterSelectCell::Describe(engine::TypeBuilder<CustomCharacterSelectCell>& type) {
  type.Inherit<CharacterSelectCell>()
      .Field("imageType", &CustomCharacterSelectCell::imageType)
      .Field("typeSprites", &CustomCharacterSelectCell::typeSprites);
}

void CustomCharacterSelectCell::Show(std::shared_ptr<tapline::CharacterResource> record) {
  CharacterSelectCell::Show(std::move(record));
  // The argument has been moved away, so the icon comes from the record the base call has just
  // bound. The base switches only the image component; here its whole object goes on or off.
  engine::Sprite* icon = CharacterResource()->Icon();
  if (engine::UiImage* shown = image.Get()) {
    shown->GetGameObject()->SetActive(icon != nullptr);
    if (icon) shown->SetSprite(icon);
  }
}

// The slots, not the list, say whether a maker's character is in use.
void CustomCharacterSelectCell::UpdateStatus(bool locked, const std::string& selectedId, bool /*inUse*/) {
  // The slot is both the in-use answer and the index of the badge: 1 marks the character as in use
  // and picks typeSprites[1], while a negative value means no slot holds it.
  const int slot = SelectedCharacterResource::Instance()->GetSelectedCharacterType(CharacterResource()->Id());
  CharacterSelectCell::UpdateStatus(locked, selectedId, slot >= 0);
  // Leaves the badge sprite as it was, and keeps a negative slot from reaching the unsigned cast
  // below.
  if (slot < 0) return;
  engine::UiImage* badge = imageType.Get();
  if (badge && static_cast<size_t>(slot) < typeSprites.size()) badge->SetSprite(typeSprites[slot].Get());
}

}  // namespace tapline
