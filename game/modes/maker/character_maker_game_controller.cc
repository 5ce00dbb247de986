/*
 * Runs the maker screen, from choosing parts to storing the finished character and mixing it.
 * SelectTab splits a catalogue into partRows, which CellView hands to the scrolling list; a tapped
 * cell reaches OnSelectCharacterPart, which puts the id into characterMakerData and the part onto
 * the figure. OnClickMakeCharacter takes pictures of the figure and appends the record to the
 * stored list. OnClickMakeOneMoreCharacter clears record and figure together, and OnClickMixBeat
 * hands over to the mixing map.
 */
#include "game/modes/maker/character_maker_game_controller.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "game/audio/audio_manager2.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/modes/maker/avatar_snapshot.h"
#include "game/modes/maker/character_maker_controller.h"
#include "game/modes/maker/character_part_item_ui.h"
#include "game/modes/maker/list_character_maker_loader.h"
#include "game/storage/game_clock.h"
#include "game/ui/popups/loading/scene_loading.h"

namespace tapline {

void CharacterMakerGameController::Describe(engine::TypeBuilder<CharacterMakerGameController>& type) {
  type.Inherit<SceneController>()
      .Operation("OnSelectTab", &CharacterMakerGameController::OnSelectTab)
      .Operation("OnClickMakeCharacter", &CharacterMakerGameController::OnClickMakeCharacter)
      .Operation("OnClickMakeOneMoreCharacter", &CharacterMakerGameController::OnClickMakeOneMoreCharacter)
      .Operation("OnClickMixBeat", &CharacterMakerGameController::OnClickMixBeat)
      .Operation("OnClickHomeButton", &CharacterMakerGameController::OnClickHomeButton)
      .Operation("OnClickBackButton", &CharacterMakerGameController::OnClickBackButton)
      .Operation("OnClickBuilder", &CharacterMakerGameController::OnClickBuilder);
}

// Not the scene controller's song-list refresh: only the instance.
void CharacterMakerGameController::Awake() {
  // Figures look up their parts through this instance in CharacterMakerController::AddParts, so it
  // must be set before a record is built into a figure.
  instance = this;
}

// Not the scene controller's remembered sub-screen: the list's source, and the arriving screen lowers the
// loading overlay as every screen does.
void CharacterMakerGameController::Start() {
  if (engine::RecyclingListView* list = scroller.Get()) list->SetDataSource(this);
  SceneLoading::EndIfShowing();
}

// The order must follow the tab numbers, because SelectTab lights the header whose index equals
// currentTab.
std::array<TabHeader*, 6> CharacterMakerGameController::Tabs() const {
  return {tabHead.Get(), tabEyes.Get(), tabMouth.Get(), tabBody.Get(), tabAccessory.Get(), tabMusic.Get()};
}

// OnSelectCharacterPart indexes this array with the part type, so the order must follow the values
// of CharacterPartType.
std::array<engine::GameObject*, 6> CharacterMakerGameController::Marks() const {
  return {iconHeadSelected.Get(), iconEyesSelected.Get(),      iconMouthSelected.Get(),
          iconBodySelected.Get(), iconAccessorySelected.Get(), iconMusicSelected.Get()};
}

// A catalogue that is not set gives null; SplitIntoRows turns that into no rows, and AddParts
// leaves the part out.
ListCharacterPartData* CharacterMakerGameController::CatalogueOf(CharacterPartType type) const {
  switch (type) {
    case CharacterPartType::Head:
      return listHeads.Get();
    case CharacterPartType::Eyes:
      return listEyes.Get();
    case CharacterPartType::Mouth:
      return listMouths.Get();
    case CharacterPartType::Body:
      return listBodys.Get();
    case CharacterPartType::Accessory:
      return listAccessories.Get();
    case CharacterPartType::Music:
      return listMusics.Get();
  }
  return nullptr;
}

void CharacterMakerGameController::SelectTab(int tab, bool force) {
  CheckAndShowAds();
  // A tap on the open tab has already counted towards the ads but changes nothing else. With force
  // the same tab is built again, which OnClickMakeOneMoreCharacter needs.
  if (tab == currentTab && !force) return;
  currentTab = tab;
  // A tab number doubles as a part type, so it is cast only within this range; any other number
  // leaves partRows as they were.
  if (tab >= TAB_HEAD && tab <= TAB_MUSIC)
    partRows = SplitIntoRows(CatalogueOf(static_cast<CharacterPartType>(tab)));
  DebugLogger::Log("currentTab: " + std::to_string(currentTab) +
                   " -- listCharacterPartData: " + std::to_string(partRows.size()));
  const std::array<TabHeader*, 6> tabs = Tabs();
  for (int i = 0; i < 6; ++i)
    if (TabHeader* header = tabs[static_cast<size_t>(i)]) header->setActive(i == currentTab);
  // Comes last because the list asks CellView for its rows, and CellView reads partRows.
  if (engine::RecyclingListView* list = scroller.Get()) list->ReloadData();
}

// The rows hold pointers into the catalogue's own vector, so they are valid only while that
// catalogue lives and its vector is not reallocated.
std::vector<std::vector<const CharacterPartData*>> CharacterMakerGameController::SplitIntoRows(
    const ListCharacterPartData* parts) const {
  std::vector<std::vector<const CharacterPartData*>> rows;
  const CharacterPartItemRowUI* row = characterPartItemRowTemplate.Get();
  // The template's cell count sets the row width. A missing template or one without cells gives 0,
  // which returns no rows and keeps the division below from a zero divisor.
  const size_t c = row ? row->listCharacterPartItemUIs.size() : 0;
  if (c == 0 || !parts) return rows;
  const std::vector<CharacterPartData>& all = parts->listCharacterPartData;
  // Rounds up so that a partly filled last row is kept: 7 parts in rows of 3 give 2.33, so 3 rows,
  // and the last one covers index 6 alone because the inner loop stops at the end of the list.
  const auto count = static_cast<size_t>(std::ceil(static_cast<float>(all.size()) / static_cast<float>(c)));
  for (size_t r = 0; r < count; ++r) {
    std::vector<const CharacterPartData*>& cells = rows.emplace_back();
    for (size_t i = r * c; i < r * c + c && i < all.size(); ++i) cells.push_back(&all[i]);
  }
  return rows;
}

engine::ListCell* CharacterMakerGameController::CellView(engine::RecyclingListView& list, int dataIndex,
                                                         int /*cellIndex*/) {
  const CharacterPartItemRowUI* rowTemplate = characterPartItemRowTemplate.Get();
  if (!rowTemplate) return nullptr;
  CharacterPartItemRowUI* row = list.GetCell(rowTemplate);
  // An index outside partRows still returns a row, but without giving it data; null is returned
  // only for a missing template.
  if (dataIndex >= 0 && static_cast<size_t>(dataIndex) < partRows.size())
    row->SetData(partRows[static_cast<size_t>(dataIndex)]);
  return row;
}

void CharacterMakerGameController::OnSelectCharacterPart(CharacterPartItemUI* cell) {
  CheckAndShowAds();
  // The old cell loses its mark before the new one is remembered. With a null cell, or one without
  // a part, the method ends after this, and the record and figure stay as they are.
  if (CharacterPartItemUI* marked = currentSelectedCharacterPartItemUI.Get()) marked->SetSelectedState(false);
  currentSelectedCharacterPartItemUI = cell;
  const CharacterPartData* chosen = cell ? cell->characterPartData : nullptr;
  if (!chosen) return;
  DebugLogger::Log("OnSelectCharacterPart characterPartData: " + chosen->id);
  std::string* field = nullptr;
  // Every kind needs a case here, since the store after the switch relies on field being set.
  switch (chosen->type) {
    case CharacterPartType::Head:
      field = &characterMakerData.headId;
      break;
    case CharacterPartType::Eyes:
      field = &characterMakerData.eyesId;
      break;
    case CharacterPartType::Mouth:
      field = &characterMakerData.mouthId;
      break;
    case CharacterPartType::Body:
      field = &characterMakerData.bodyId;
      break;
    case CharacterPartType::Accessory:
      field = &characterMakerData.accessoryId;
      break;
    case CharacterPartType::Music:
      field = &characterMakerData.musicId;
      break;
  }
  *field = chosen->id;
  // Shows that this kind has been chosen; the mark stays when another part of the kind is picked,
  // and OnClickMakeOneMoreCharacter hides it.
  if (engine::GameObject* mark = Marks()[static_cast<size_t>(chosen->type)]) mark->SetActive(true);
  // The figure may change the music part's loop length (0 becomes the figure's period), so it takes the
  // catalogue's own entry.
  if (CharacterMakerController* figure = characterMakerController.Get())
    figure->AddCharacterPart(const_cast<CharacterPartData&>(*chosen), true);
  // Asked after the id is stored, so this choice counts in the answer.
  if (engine::GameObject* make = btnMakeCharacter.Get()) make->SetActive(IsReadyToMake());
}

// The record gets its two paths only at the end, when both files are written, so a failure leaves
// it unchanged.
bool CharacterMakerGameController::WriteAvatars(CharacterMakerData& record) {
  CharacterMakerController* figure = characterMakerController.Get();
  engine::Camera* camera = engine::Camera::Main();
  if (!figure || !camera) {
    engine::Log::Error("Character maker: no figure or camera to take the avatar with");
    return false;
  }
  const std::filesystem::path folder = engine::DataFolder::Path() / kAvatarFolder;
  // The clock is read once for each name, so the numbers in the two names can differ by some
  // milliseconds. The two paths in the record tie the pictures together, not their names.
  const std::string plain = (folder / (std::to_string(GameClock::UnixTimeMilliseconds()) + ".png")).string();
  const std::string darkened =
      (folder / (std::to_string(GameClock::UnixTimeMilliseconds()) + "_selected.png")).string();
  auto target = std::make_unique<engine::RenderTexture>(kAvatarSize, kAvatarSize, 24);
  engine::Result<std::unique_ptr<engine::Texture2D>> picture =
      AvatarSnapshot::CaptureToFile(figure->GetGameObject(), *camera, *target, plain);
  if (!picture) {
    engine::Log::Error("Character maker: the avatar was not taken: " + picture.ErrorMessage());
    return false;
  }
  const std::unique_ptr<engine::Texture2D> dark = AvatarSnapshot::Darkened(*picture.Value());
  // If the second picture cannot be written, the first is deleted again so that it is not left
  // without a record. The result of the deletion is ignored, as the failure is already logged.
  if (const engine::Status saved = AvatarSnapshot::SavePng(*dark, darkened); !saved.Ok()) {
    engine::Log::Error("Character maker: " + darkened + " was not written: " + saved.ErrorMessage());
    (void)engine::Files::Delete(plain, engine::DataFolder::Path());
    return false;
  }
  record.avatarPath = plain;
  record.avatarSelectedPath = darkened;
  return true;
}

void CharacterMakerGameController::OnClickMakeCharacter() {
  if (!IsReadyToMake()) return;
  DebugLogger::Log("Ready to make character");
  std::vector<CharacterMakerData> list = GetListCharacterMakerData();
  // Work goes on in a copy: if the pictures or the store fail, characterMakerData keeps the
  // choices without avatar paths, and the button can be pressed again.
  CharacterMakerData made = characterMakerData;
  if (!WriteAvatars(made)) return;
  list.push_back(made);
  // The whole list is written, not just the new entry. When that fails, both pictures are deleted,
  // since no stored record would point to them.
  if (const engine::Status stored = SaveListCharacterMakerData(list); !stored.Ok()) {
    engine::Log::Error("Character maker: the made character was not stored: " + stored.ErrorMessage());
    (void)engine::Files::Delete(made.avatarPath, engine::DataFolder::Path());
    (void)engine::Files::Delete(made.avatarSelectedPath, engine::DataFolder::Path());
    return;
  }
  characterMakerData = made;
  ShowPanels(false, false, true);
  TryInterstitial();
}

void CharacterMakerGameController::ShowPanels(bool main, bool making, bool result) {
  if (engine::GameObject* panel = mainUI.Get()) panel->SetActive(main);
  if (engine::GameObject* panel = gameUI.Get()) panel->SetActive(making);
  if (engine::GameObject* panel = resultUI.Get()) panel->SetActive(result);
}

void CharacterMakerGameController::OnClickMakeOneMoreCharacter() {
  CheckAndShowAds();
  ShowPanels(false, true, false);
  characterMakerData.Clear();
  if (CharacterMakerController* figure = characterMakerController.Get()) figure->ResetCharacter();
  // Force is needed because the head tab may already be the current one. SelectTab counts an ad
  // action too, so this one click adds two.
  SelectTab(TAB_HEAD, true);
  for (engine::GameObject* mark : Marks())
    if (mark) mark->SetActive(false);
  // The record has just been emptied, so the button stays hidden until OnSelectCharacterPart finds
  // the character ready again.
  if (engine::GameObject* make = btnMakeCharacter.Get()) make->SetActive(false);
}

void CharacterMakerGameController::OnClickMixBeat() {
  CheckAndShowAds();
  ShowPanels(false, false, false);
  if (CharacterMakerController* figure = characterMakerController.Get()) {
    figure->ResetCharacter();
    // The figure's parent is switched off along with its panels; OnClickHomeButton switches it on
    // again.
    if (engine::Transform* holder = figure->GetTransform()->Parent())
      holder->GetGameObject()->SetActive(false);
  }
  engine::GameObject* map = mixBeatMap.Get();
  MusicLoopGameController* mixer = map ? map->GetComponentInChildren<MusicLoopGameController>(true) : nullptr;
  // The mixer is restarted before the loader runs, so the reset cannot undo what loading brings
  // in.
  if (mixer) mixer->OnRestartAll();
  // The callback holds references instead of plain pointers, and asks them again when it runs,
  // because the map or mixer may be gone by then.
  engine::Ref<engine::GameObject> shownMap = map;
  engine::Ref<MusicLoopGameController> shownMixer = mixer;
  if (ListCharacterMakerLoader* loader = listCharacterMakerLoader.Get())
    loader->LoadListCharacterMaker(true, [shownMap, shownMixer] {
      engine::GameObject* shown = shownMap.Get();
      if (!shown) return;
      shown->SetActive(true);
      if (MusicLoopGameController* controller = shownMixer.Get()) {
        // The icons are collected once the map is active, and the old list is cleared first so
        // that a second visit does not add the same icons twice.
        controller->loopCharacterIcons.clear();
        for (LoopCharacterIcon* icon : shown->GetComponentsInChildren<LoopCharacterIcon>(false))
          controller->loopCharacterIcons.emplace_back(icon);
      }
    });
  // Stands outside the callback, so the background music stops without depending on the loading.
  if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
}

// Reverses OnClickMixBeat: the figure's parent comes back and the map is hidden. The figure is
// emptied, but characterMakerData is not; OnClickMakeOneMoreCharacter clears it before the next
// character.
void CharacterMakerGameController::OnClickHomeButton() {
  ShowPanels(true, false, false);
  if (CharacterMakerController* figure = characterMakerController.Get()) {
    figure->ResetCharacter();
    if (engine::Transform* holder = figure->GetTransform()->Parent())
      holder->GetGameObject()->SetActive(true);
  }
  if (engine::GameObject* map = mixBeatMap.Get()) map->SetActive(false);
  TryInterstitial();
}

void CharacterMakerGameController::OnClickBackButton() {
  LoadScene(SCENE_MODE_SELECT());
}

void CharacterMakerGameController::OnClickBuilder() {
  // Without the builder's scene the overlay of a scene change would never come down.
  if (!engine::SceneManager::Exists(kBuilderScene)) {
    engine::Log::Error(std::string("Character maker: no scene ") + kBuilderScene + " to open");
    return;
  }
  LoadScene(kBuilderScene);
}

// Does nothing when no ad function is set. Called directly, it leaves adActionCount alone, so
// finishing a character or going home does not shift the count.
void CharacterMakerGameController::TryInterstitial() {
  if (showAdsAndLoading) showAdsAndLoading(true, nullptr, nullptr);
}

// Counts actions and tries an ad at the limit: with a limit of 5, four calls only count, and the
// fifth sets the count back to 0 and tries. A limit of 1 or less tries on every call.
void CharacterMakerGameController::CheckAndShowAds() {
  ++adActionCount;
  if (adActionCount < GameConfig::NUM_LOOP_CHARACTER_SHOW_ADS) return;
  adActionCount = 0;
  TryInterstitial();
}

}  // namespace tapline
