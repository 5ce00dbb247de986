#include "game/menus/maker/custom_character_list_controller.h"

#include <optional>
#include <string>

#include "engine/core/wait.h"
#include "engine/image/image_codec.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_text.h"
#include "game/core/debug_logger.h"
#include "game/core/game_object_extensions.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/stage/character.h"
#include "game/stage/character_gif.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

const char* const kSlotKeys[] = {CharacterSelect::CHARACTER_SELECT_ID_DV,
                                 CharacterSelect::CHARACTER_SELECT_ID_SK,
                                 CharacterSelect::CHARACTER_SELECT_ID_OP};

bool IsCompanionOnly(const CharacterResource* record) {
  return record && record->gifCharacterData && record->gifCharacterData->isSKOnly();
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
  return FitCell(list, kCharacterRowSize);
}

int CustomCharacterListController::GetNumberOfCells() {
  return listedCharacters ? static_cast<int>(listedCharacters->size()) : 0;
}

void CustomCharacterListController::OnEnable() {
  std::vector<std::shared_ptr<CharacterResource>> records = LoadCharacterList();
  for (const std::shared_ptr<CharacterResource>& downloaded :
       SelectedCharacterResource::Instance()->customCharacters)
    if (downloaded) records.push_back(downloaded);
  listedCharacters = std::move(records);
  if (engine::RecyclingListView* list = scroller.Get(); list && isInitialized) list->ReloadData();
  CharacterResourceCollectionController::OnEnable();
}

void CustomCharacterListController::OnSwitchCharacterType() {
  ++characterTypeIndex;
  if (characterTypeIndex >= static_cast<int>(spritesIcon.size())) characterTypeIndex = 0;
  if (engine::UiImage* icon = imgIconType.Get(); icon && !spritesIcon.empty())
    icon->SetSprite(spritesIcon[static_cast<size_t>(characterTypeIndex)].Get());
  selectId = kSlotKeys[characterTypeIndex <= 0 ? 0 : characterTypeIndex == 1 ? 1 : 2];
  selectedId = engine::PlayerPrefs::GetString(InUseKey(), "");
  UpdateState();
  if (CharacterSelectCell* cell = currentCell.Get()) OnCellClick(cell);
}

void CustomCharacterListController::CompleteUnlock() {
  CharacterResourceCollectionController::CompleteUnlock();
  CharacterSelectCell* cell = currentCell.Get();
  if (!cell) return;
  const std::shared_ptr<CharacterResource> record = cell->CharacterResource();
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
  if (IsCompanionOnly(record.get()) && !IsCompanionSlot()) {
    TranslatedToast::Show("This character is SK only");
    co_return;
  }
  co_yield CharacterResourceCollectionController::UseCharacter(cell);
  if (!cell) co_return;
  UpdateState();
  ShowButtonsAfterUse(*cell);
  SelectedCharacterResource::Instance()->ResetSelectedCharacter();
  DebugLogger::Log("OnCharacterUse: " + cell->characterModel + " " + cell->characterName() + " " +
                   cell->characterDescription + " " + std::to_string(cell->coin) + " " +
                   DebugLogger::TextOf(cell->isLock) + " " + DebugLogger::TextOf(cell->isInUse));
}

engine::Routine CustomCharacterListController::LoadPreviewObject(engine::Ref<CharacterSelectCell> cell) {
  engine::Routine load = CharacterResourceCollectionController::LoadPreviewObject(cell);
  while (load.MoveNext()) co_yield engine::Wait::Same(load.Current());
  engine::Transform* area = tCharacterShow.Get();
  Character* shown = area ? area->GetGameObject()->GetComponentInChildren<Character>() : nullptr;
  if (shown && cell && shown->icon) {
    if (engine::UiImage* image = cell->image.Get()) {
      image->SetSprite(shown->icon.Get());
      image->SetEnabled(true);
    }
    if (const std::shared_ptr<CharacterResource> record = cell->CharacterResource())
      record->iconSprite = shown->icon;
  }
  co_yield engine::Wait::NextFrame();
}

void CustomCharacterListController::ShowAvatar(CharacterSelectCell* cell) {
  CharacterResourceCollectionController::ShowAvatar(cell);
  if (engine::UiImage* avatar = imgCharacterAvatar.Get()) avatar->SetEnabled(false);
  if (engine::UiText* guide = guideText.Get(); guide && cell) guide->SetText(cell->characterName());
  if (iconRoutine) StopCoroutine(iconRoutine);
  iconRoutine = StartCoroutine(LoadCellIconCor(cell));
}

engine::Routine CustomCharacterListController::ShowCellDetail(engine::Ref<CharacterSelectCell> cell) {
  co_yield CharacterResourceCollectionController::ShowCellDetail(cell);
  if (engine::UiText* guide = guideText.Get(); guide && cell && guide->Text().empty())
    guide->SetText(cell->characterName());
}

engine::Routine CustomCharacterListController::LoadCellIconCor(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  const std::shared_ptr<CharacterResource> record = cell->CharacterResource();
  if (!record) co_return;
  engine::Ref<engine::Sprite> icon = record->iconSprite;
  const std::string url = record->gifCharacterData ? record->gifCharacterData->health_icon_url : "";
  if (!icon && !url.empty()) {
    auto last = std::make_shared<std::optional<HttpResponse>>();
    co_yield CharacterGif::FetchFile(url, false, last);
    if (last->has_value()) {
      engine::Result<engine::Image> image = engine::DecodeImage((*last)->bytes);
      if (image) {
        engine::Texture2D* texture =
            iconTextures_.emplace_back(engine::Texture2D::FromImage(image.Value())).get();
        iconSprites_.push_back(engine::Sprite::Create(
            texture,
            engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
            {0.5f, 0.5f}, 100));
        icon = iconSprites_.back().get();
      } else {
        DebugLogger::LogError("Made characters: the icon " + url + " does not read: " + image.ErrorMessage());
      }
    }
  }
  if (!icon || !cell) co_return;
  if (engine::UiImage* avatar = imgCharacterAvatar.Get()) {
    avatar->SetSprite(icon.Get());
    avatar->SetEnabled(true);
  }
  if (engine::UiImage* image = cell->image.Get()) {
    image->SetSprite(icon.Get());
    image->SetEnabled(true);
  }
  record->iconSprite = icon;
}

}  // namespace tapline
