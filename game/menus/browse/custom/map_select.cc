/*
 * Lists the songs that offer a stage and shows the chosen stage inside the preview holder. Start
 * filters the songs and builds the entries. The detail of a cell then starts a delayed preview for
 * the default map, or fills the info panel and leaves the preview to a later PreviewMap call.
 * OnCellClick and PreviewMap share previewRoutine, which limits each selection to one preview. The
 * stage comes from a download or from a template folder, as isLoadAsync decides.
 */
#include "game/menus/browse/custom/map_select.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/catalogue/level_controller.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/menus/browse/custom/map_select_cell.h"
#include "game/stage/map_data.h"
#include "game/storage/player_selection_storage.h"
#include "game/ui/layout/image_util.h"
#include "game/ui/popups/loading/small_loading_ui.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void MapSelect::Describe(engine::TypeBuilder<MapSelect>& type) {
  type.Inherit<SongSlotSelect>()
      .Field("previewContainer", &MapSelect::previewContainer)
      .Field("iconChar", &MapSelect::iconChar)
      .Field("textInfo", &MapSelect::textInfo)
      .Field("buttonPreview", &MapSelect::buttonPreview)
      .Operation<float>("PreviewMap", &MapSelect::PreviewMap);
}

std::string_view MapSelect::DefaultId() const {
  return PlayerSelectionStorage::DEFAULT_MAP;
}

void MapSelect::FillCell(CharacterSelectCell& cell, const Song& song) {
  if (auto* map = dynamic_cast<MapSelectCell*>(&cell)) map->SetInfo(this, song);
}

void MapSelect::Start() {
  // Null entries and songs without isSelectBackground are left out; without a level controller the
  // vector stays empty.
  std::vector<SongPtr> selectable;
  if (const LevelController* level = LevelController::ins.Get())
    for (const SongPtr& song : level->listSong)
      if (song && song->isSelectBackground) selectable.push_back(song);
  // Set before the entries are built and before the jump to the selected one. With nothing stored
  // it is the default map's id.
  selectedId = engine::PlayerPrefs::GetString(InUseKey(), std::string(DefaultId()));
  if (engine::UiText* guide = guideText.Get()) guide->SetText("");
  StartEntries(MakeDefaultEntry(selectable, DefaultId(), "Default Map"), selectable);
  JumpToSelected(kRowsAboveSelected);
  CharacterSelect::Start();
}

void MapSelect::OnEnable() {
  if (!isInitialized) {
    InitializeList();
    return;
  }
  JumpToSelected(kRowsAboveSelected);
}

void MapSelect::OnCellClick(CharacterSelectCell* cell) {
  // Stopping the routine cancels a preview that has not finished. Emptying the handle is what lets
  // PreviewMap start another, because nothing clears it when a preview ends by itself.
  if (previewRoutine) StopCoroutine(previewRoutine);
  previewRoutine = {};
  CharacterSelect::OnCellClick(cell);
}

engine::Routine MapSelect::ShowCellDetail(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  selectedId = cell->characterModel;
  engine::Routine detail = CharacterSelect::ShowCellDetail(cell);
  co_yield std::move(detail);
  // The cell may have been destroyed while the base detail ran, so the reference is tested again
  // before it is read.
  if (!cell) co_return;
  if (engine::UiText* guide = guideText.Get())
    guide->SetText(
        cell->canUnlockByAds ? "" : TranslatedToast::Translate("This map is received from event only!"));
  if (cell->characterModel == DefaultId()) {
    // The default map skips the info panel and previews by itself after one second.
    PreviewMap(kDefaultPreviewDelay);
  } else {
    if (engine::GameObject* panel = previewContainer.Get()) panel->SetActive(true);
    if (engine::UiImage* icon = iconChar.Get()) {
      icon->SetSprite(cell->image ? cell->image->GetSprite() : nullptr);
      ImageUtil::FitHeightToSpriteAspect(icon);
    }
    if (engine::UiText* info = textInfo.Get()) {
      // The panel repeats the text found under the cell, so it needs no second lookup of the song.
      const engine::UiText* label = cell->GetGameObject()->GetComponentInChildren<engine::UiText>(true);
      info->SetText(label ? label->Text() : "");
    }
    if (engine::GameObject* button = buttonPreview.Get()) button->SetActive(true);
  }
  lastCellSelected = cell;
}

void MapSelect::PreviewMap(float delay) {
  if (previewRoutine) return;
  if (!currentCell) {
    if (ToastManager* toasts = ToastManager::Instance())
      (void)toasts->showToast("Can not preview this map, please try again later!", 0);
    return;
  }
  previewRoutine = StartCoroutine(LoadMapPreview(currentCell, delay));
}

engine::Routine MapSelect::LoadMapPreview(engine::Ref<CharacterSelectCell> cell, float delay) {
  // The delay comes before any loading, so a click within it stops the routine before a download
  // starts. The cell is tested afterwards because it may be gone by then.
  co_yield engine::Wait::Seconds(delay);
  if (!cell) co_return;
  const std::string id = cell->characterModel;
  engine::GameObject* prefab = nullptr;
  if (isLoadAsync) {
    const LevelController* level = LevelController::ins.Get();
    SongPtr song = level ? level->GetSong(id) : nullptr;
    // An id the level controller does not know gets a song built here under the default map's id,
    // marked as included in the build. The download and the lookup below therefore have a song to
    // work with.
    if (!song) {
      song = std::make_shared<Song>();
      song->id = std::string(DefaultId());
      song->singer = "Default Map";
      song->isIncludeInBuild = true;
      song->isSelectBackground = true;
    }
    if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->ShowLoading(true);
    engine::Routine download =
        AssetDeliveryDownload::Instance()->CheckAndDownloadMap(*song, true, true, nullptr);
    co_yield std::move(download);
    if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->HideLoading();
    // Looked up only after the download routine has ended; a null result is logged below and ends
    // the preview.
    prefab = AssetDeliveryDownload::Instance()->GetMap(*song);
  } else {
    // With the folder "Stages" and the id "abc", the template loaded is "Stages/abc".
    prefab = engine::Templates::Load(prefabFolder + "/" + id);
  }
  engine::Transform* holder = tCharacterShow.Get();
  if (!prefab || !holder) {
    engine::Log::Error("Map preview: no stage for " + id + " (template folder " + prefabFolder + ")");
    co_return;
  }
  engine::GameObject* stage = engine::Instantiate(prefab, holder);
  engine::Transform* placed = stage->GetTransform();
  placed->SetLocalRotation(engine::Quaternion::Identity());
  // Panel and button are hidden only once the stage exists, so a failed load leaves them in view.
  if (engine::GameObject* panel = previewContainer.Get()) panel->SetActive(false);
  if (engine::GameObject* button = buttonPreview.Get()) button->SetActive(false);
  if (MapData* map = stage->GetComponent<MapData>()) {
    HideStageCharacters(*map);
    // Every sprite is raised by the same 10, which keeps the stage's own layering: orders -5 and 2
    // become 5 and 12.
    for (engine::SpriteRenderer* sprite : stage->GetComponentsInChildren<engine::SpriteRenderer>(true))
      sprite->SetSortingOrder(sprite->SortingOrder() + kSortingRaise);
  }
  if (isResetPosition) placed->SetPosition({});
  // Multiplies the scale the template came with instead of replacing it: 0.5 with a customScale of
  // 2 ends at 1.
  placed->SetLocalScale(placed->LocalScale() * customScale);
  (void)engine::Resources::UnloadUnusedAssets();
}

}  // namespace tapline
