/*
 * Carries an item from a click on its cell, through preview and unlock, to being stored as the
 * item in use. OnCellClick starts ShowCellDetail, which records currentCell and selectedId, sets
 * labels and buttons and runs ShowPreview. A repeated click on a locked item takes the coin or ad
 * path, and either, once paid, ends in CompleteUnlock, which records ownership and puts the item
 * in use. Ownership lives in PlayerDataStore and the id in use in PlayerPrefs, both keyed by
 * selectId; UpdateState marks the cells afresh from them. The handles detailRoutine and useRoutine
 * let a newer choice stop an older one still loading.
 */
#include "game/menus/home/character_select.h"

#include <algorithm>
#include <utility>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/services/analytics.h"
#include "engine/services/services.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "game/ads/ads_manager.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/game_object_extensions.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/touch_effect.h"
#include "game/menus/home/character_voice_button.h"
#include "game/progression/ad_claims.h"
#include "game/ranking/player_info_controller.h"
#include "game/stage/bpm_tick.h"
#include "game/stage/character.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/intro_data.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "game/ui/popups/loading/small_loading_ui.h"
#include "game/ui/popups/toasts/translated_toast.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

// Registers the settings and the parameterless or single-value handlers by name; run-time state
// such as selectedId or currentCell is left out. Open has two overloads, so the cast is needed to
// pick the one without a callback.
void CharacterSelect::Describe(engine::TypeBuilder<CharacterSelect>& type) {
  type.Field("selectId", &CharacterSelect::selectId)
      .Field("prefabFolder", &CharacterSelect::prefabFolder)
      .Field("isResetPosition", &CharacterSelect::isResetPosition)
      .Field("isLoadAsync", &CharacterSelect::isLoadAsync)
      .Field("customScale", &CharacterSelect::customScale)
      .Field("listSpriteDefault", &CharacterSelect::listSpriteDefault)
      .Field("tParentIcon", &CharacterSelect::tParentIcon)
      .Field("tCharacterShow", &CharacterSelect::tCharacterShow)
      .Field("gButtonUse", &CharacterSelect::gButtonUse)
      .Field("gButtonUnlockAds", &CharacterSelect::gButtonUnlockAds)
      .Field("gButtonUnlockCoin", &CharacterSelect::gButtonUnlockCoin)
      .Field("gButtonVoice", &CharacterSelect::gButtonVoice)
      .Field("tCoinNumber", &CharacterSelect::tCoinNumber)
      .Field("tName", &CharacterSelect::tName)
      .Field("tDescription", &CharacterSelect::tDescription)
      .Field("scroller", &CharacterSelect::scroller)
      .Field("sliderBar", &CharacterSelect::sliderBar)
      .Field("cellView", &CharacterSelect::cellView)
      .Field("searchInputField", &CharacterSelect::searchInputField)
      .Field("tabCharacter", &CharacterSelect::tabCharacter)
      .Field("listDisable", &CharacterSelect::listDisable)
      .Field("nextButton", &CharacterSelect::nextButton)
      .Field("guideText", &CharacterSelect::guideText)
      .Field("onCharacterChange", &CharacterSelect::onCharacterChange)
      .Field("onUnlockCharacter", &CharacterSelect::onUnlockCharacter)
      .Operation("Open", static_cast<void (CharacterSelect::*)()>(&CharacterSelect::Open))
      .Operation("SelectDV", &CharacterSelect::SelectDV)
      .Operation("SelectSK", &CharacterSelect::SelectSK)
      .Operation("SelectOP", &CharacterSelect::SelectOP)
      .Operation("Close", &CharacterSelect::Close)
      .Operation("Reset", &CharacterSelect::Reset)
      .Operation("OnPreviewUse", &CharacterSelect::OnPreviewUse)
      .Operation("OnUnlockWithCoin", &CharacterSelect::OnUnlockWithCoin)
      .Operation("OnPreviewUnlockWithAds", &CharacterSelect::OnPreviewUnlockWithAds)
      .Operation("OnSelectLastCell", &CharacterSelect::OnSelectLastCell)
      .Operation("OnNextClick", &CharacterSelect::OnNextClick)
      .Operation<const std::string&>("OnSearchValueChanged", &CharacterSelect::OnSearchValueChanged)
      .Operation<float>("OnVerticalSlide", &CharacterSelect::OnVerticalSlide);
}

// The order of listSpriteDefault matters, as its first entry is the fallback. With selectId "SK-"
// the key read is "SK-InUseCharacter"; with nothing stored there and no defaults the result is an
// empty id.
std::string CharacterSelect::InUseId() const {
  return engine::PlayerPrefs::GetString(InUseKey(),
                                        listSpriteDefault.empty() ? "" : listSpriteDefault.front());
}

// The parts are joined without separators, so the action must bring its own colon: slot "SK-",
// action "CharacterSelect:" and id "a" give "Game:SK-CharacterSelect:a".
void CharacterSelect::TrackDesign(const std::string& action, const std::string& id) const {
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("Game:" + selectId + action + id, 1);
}

// Compares with the stored id, so it has to run before the new id is written; afterwards the two
// would be equal and the event would not fire. Listeners therefore still read the old id from
// InUseId.
void CharacterSelect::NotifyChangeFrom(const std::string& id) {
  if (InUseId() != id) onCharacterChange.Invoke();
}

// This and the next two methods answer the list view by passing its questions on to the
// overridable steps, so a subclass changes GetNumberOfCells, GetCellViewSize and GetCellView.
int CharacterSelect::CellCount() {
  return GetNumberOfCells();
}

float CharacterSelect::CellSize(int dataIndex) {
  engine::RecyclingListView* list = scroller.Get();
  return list ? GetCellViewSize(*list, dataIndex) : 0;
}

engine::ListCell* CharacterSelect::CellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) {
  return GetCellView(list, dataIndex, cellIndex);
}

// A cell bound to no record has nothing to fetch, nor has a default item, whose look the stage's own
// gives; another waits until its item is on the device.
engine::Routine CharacterSelect::UseCharacter(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  const bool isDefault = std::find(listSpriteDefault.begin(), listSpriteDefault.end(),
                                   cell->characterModel) != listSpriteDefault.end();
  if (cell->HasCharacterResource() && !isDefault) {
    // The shared pointer keeps the record alive over the frames waited, even if the cell is
    // destroyed meanwhile.
    const std::shared_ptr<const CharacterResource> record = cell->CharacterResource();
    while (!record->IsDownloaded()) co_yield engine::Wait::NextFrame();
  }
  // The cell may have gone during the wait; the use is then dropped and the stored id stays as it
  // was.
  if (!cell) co_return;
  const std::string id = cell->characterModel;
  NotifyChangeFrom(id);
  engine::PlayerPrefs::SetString(InUseKey(), id);
  // The refresh comes after the id is stored and before the buttons are set, because
  // UpdateStateCell works out the in-use mark from the stored id and the buttons are chosen from
  // the cell's marks.
  UpdateState();
  if (cell) ShowButtonsAfterUse(*cell);
  CacheSelectedObject();
}

// With the key gone, InUseId falls back to the first default. Ownership, the open preview and
// selectedId stay as they are, and onCharacterChange is not fired.
void CharacterSelect::Reset() {
  engine::PlayerPrefs::DeleteKey(InUseKey());
  UpdateState();
}

void CharacterSelect::InitializeList() {
  // Set before any other step, so that an Open or OnEnable that follows does not run the set-up a
  // second time.
  isInitialized = true;
  // Defaults are recorded as owned before the refresh below, which would otherwise mark them as
  // locked.
  for (const std::string& id : listSpriteDefault) PlayerDataStore::SetCharacterUnlocked(selectId, id, 1);
  UpdateState();
  // UpdateState has just made the in-use cell current if it met one among the active cells;
  // without one, nothing is clicked or put in use here.
  if (CharacterSelectCell* cell = currentCell.Get()) {
    OnCellClick(cell);
    StartUseCharacter(currentCell.Get());
  }
  if (engine::RecyclingListView* list = scroller.Get()) {
    // The tween's callbacks hold a checked reference because the list may be destroyed while the
    // tween still runs.
    const engine::Ref<engine::RecyclingListView> target(list);
    engine::Tweens::To([target] { return target ? target->NormalizedScrollPosition() : 0.0f; },
                       [target](float value) {
                         if (target) target->SetNormalizedScrollPosition(value);
                       },
                       0.0f, 1.0f);
  }
}

// Yields the waiting step of an asynchronous load first and the finished copy last. On a missing
// template or preview area it ends without yielding an object, which ShowPreview treats as a
// failed load. With the default folder, id "a" is loaded from "chars/a".
engine::Routine CharacterSelect::LoadPreviewObject(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  const std::string path = prefabFolder + "/" + cell->characterModel;
  engine::GameObject* prefab = nullptr;
  if (isLoadAsync) {
    const std::shared_ptr<engine::TemplateRequest> request = engine::Templates::LoadAsync(path);
    co_yield engine::Wait::For(request);
    prefab = request->Asset();
  } else {
    prefab = engine::Templates::Load(path);
  }
  // Looked up after the load, since the area may have been destroyed while the template was on its
  // way.
  engine::Transform* area = tCharacterShow.Get();
  if (!prefab || !area) {
    engine::Log::Error("Character selection khong ton tai trong Resources/" + prefabFolder +
                       ". Kiem tra lai id cua nhan vat trong CharacterSelectCell->characterModel");
    co_return;
  }
  engine::GameObject* copy = engine::Instantiate(prefab, area);
  engine::Transform* placed = copy->GetTransform();
  placed->SetLocalRotation(engine::Quaternion::Identity());
  if (isResetPosition) placed->SetLocalPosition({});
  co_yield engine::Yield::Value(engine::Ref<engine::GameObject>(copy));
}

int CharacterSelect::GetNumberOfCells() {
  return 0;
}

// Stopping the earlier use first keeps a slow download from finishing late and storing its id over
// the newer choice.
void CharacterSelect::StartUseCharacter(CharacterSelectCell* cell) {
  if (useRoutine) StopCoroutine(useRoutine);
  useRoutine = StartCoroutine(UseCharacter(engine::Ref<CharacterSelectCell>(cell)));
}

// Shared end of the coin and ad paths, run once the price is paid. The unlock is recorded before
// anything else because the refresh that follows reads ownership back from the store.
void CharacterSelect::CompleteUnlock() {
  PlayerDataStore::SetCharacterUnlocked(selectId, selectedId, 1);
  CharacterSelectCell* cell = currentCell.Get();
  // A recycled cell may by now show another item. If so there is no cell to refresh, and
  // OnPreviewUse stores selectedId directly.
  if (cell && cell->characterModel == selectedId)
    StartCoroutine(RefreshAfterUnlock(currentCell));
  else
    OnPreviewUse();
  TrackDesign("CharacterUnlock:", selectedId);
  if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->EndLoading(0.5f);
  onUnlockCharacter.Invoke();
  if (CharacterSelectCell* unlocked = currentCell.Get()) unlocked->OnUnlock();
}

engine::Routine CharacterSelect::ShowCellDetail(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  currentCell = cell;
  // Set before UpdateState, which hands selectedId to each cell it marks; the other way round the
  // cells would still show the previous selection.
  selectedId = cell->characterModel;
  UpdateState();
  if (!cell) co_return;
  // Hidden until the preview is there; SetupPreviewObject shows it again for a character that has
  // voice data.
  SetShown(gButtonVoice, false);
  // The ad button needs a locked cell, a price below 1 and permission to unlock by ads. A locked
  // cell with coin 0 and that permission gets this button, while one with coin 500 and no event
  // gets the coin button showing 500.
  const bool free = cell->isLock && cell->coin < 1 && cell->canUnlockByAds;
  SetShown(gButtonUnlockAds, free);
  if (engine::GameObject* button = gButtonUnlockAds.Get()) {
    if (engine::UiText* label = button->GetComponentInChildren<engine::UiText>(true))
      label->SetText(TranslatedToast::Translate(cell->eventId.empty() ? "FREE" : "EVENT"));
    if (engine::Transform* inUse = button->GetTransform()->Find("InUse"))
      inUse->GetGameObject()->SetActive(cell->eventId.empty());
  }
  SetShown(gButtonUnlockCoin, cell->isLock && cell->coin > 0 && cell->eventId.empty());
  if (engine::UiText* price = tCoinNumber.Get()) price->SetText(std::to_string(cell->coin));
  if (engine::UiText* name = tName.Get()) name->SetText(cell->characterName());
  if (engine::UiText* description = tDescription.Get()) description->SetText(cell->characterDescription);
  SetShown(gButtonUse, !cell->isLock && !cell->isInUse);
  lastCellSelected = cell;
  // Run as part of this routine, so that stopping detailRoutine also ends the loading and the
  // replayed touch effect.
  co_yield ShowPreview(cell);
}

void CharacterSelect::OnEnable() {
  if (engine::UiText* guide = guideText.Get()) guide->SetText("");
  if (!isInitialized) InitializeList();
}

// The first click on another item just shows it; a click on the item already selected acts on it.
// For a locked item priced 500 the second click tries to buy it, for one priced 0 it goes to the
// ad or event, and for an owned item with its preview up it calls OnCellClickedAgain.
void CharacterSelect::OnCellClick(CharacterSelectCell* cell) {
  if (!cell) return;
  if (cell->characterModel == selectedId) {
    if (cell->isLock) {
      if (cell->coin < 1)
        OnPreviewUnlockWithAds();
      else
        OnUnlockWithCoin();
      // The handle stays set after its routine ends, so this also holds when an earlier preview
      // failed to load: the repeated click then does not load it again.
      if (previewObject || detailRoutine) return;
    } else if (previewObject) {
      OnCellClickedAgain();
      return;
    }
  }
  ClearPreviewArea();
  // Without the stop, an older load could still finish and place its object beside the new one.
  if (detailRoutine) StopCoroutine(detailRoutine);
  detailRoutine = StartCoroutine(ShowCellDetail(engine::Ref<CharacterSelectCell>(cell)));
}

void CharacterSelect::ClearPreviewArea() {
  if (engine::Transform* area = tCharacterShow.Get())
    for (int i = 0; i < area->ChildCount(); ++i) engine::Destroy(area->GetChild(i)->GetGameObject());
  previewObject = nullptr;
}

void CharacterSelect::OnSearchValueChanged(const std::string& /*text*/) {}

// Steps LoadPreviewObject by hand to pick the object out of what it yields, sets it up, and then,
// for a touch effect, replays it every 1.5 seconds until the object is destroyed. The loading
// indicator is hidden on success and on failure alike.
engine::Routine CharacterSelect::ShowPreview(engine::Ref<CharacterSelectCell> cell) {
  if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->ShowLoading(true);
  (void)engine::Resources::UnloadUnusedAssets();
  co_yield engine::Wait::FixedStep();
  engine::Ref<engine::GameObject> object;
  engine::Routine load = LoadPreviewObject(cell);
  // Scene objects are kept, the last one winning; other items are waits and are passed on so that
  // the load advances at its own pace. A loader that yields no object leaves the reference empty.
  while (load.MoveNext()) {
    const engine::RoutineItem& item = load.Current();
    if (const auto* value = item.Value().As<engine::Ref<engine::GameObject>>())
      object = *value;
    else
      co_yield engine::Wait::Same(item);
  }
  if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->HideLoading();
  if (!object) {
    DebugLogger::LogWarning("Load character failed");
    co_return;
  }
  SetupPreviewObject(object.Get(), cell.Get());
  // Stops with the detail routine that runs this one.
  while (object)
    if (TouchEffect* effect = object->GetComponent<TouchEffect>()) {
      effect->Play(engine::Random::Range(0, 4));
      co_yield engine::Wait::Seconds(kTouchReplaySeconds);
    } else {
      break;
    }
}

engine::ListCell* CharacterSelect::GetCellView(engine::RecyclingListView& /*list*/, int /*dataIndex*/,
                                               int /*cellIndex*/) {
  return nullptr;
}

void CharacterSelect::UpdateStateCell(CharacterSelectCell* cell) {
  if (!cell) return;
  const bool owned = PlayerDataStore::IsCharacterUnlocked(selectId, cell->characterModel);
  const bool inUse = InUseId() == cell->characterModel;
  cell->UpdateStatus(!owned, selectedId, inUse);
  // Adopted just when no cell is current, so a later refresh does not take the selection away from
  // the cell the player picked.
  if (inUse && !currentCell) currentCell = cell;
}

void CharacterSelect::OnCellClickedAgain() {}

// With the selected item's cell at hand the full use routine runs, including its wait for a
// download. Otherwise the id is stored at once, and all three buttons are hidden because there is
// no cell whose marks could decide them.
void CharacterSelect::OnPreviewUse() {
  CharacterSelectCell* cell = currentCell.Get();
  if (cell && cell->characterModel == selectedId) {
    StartUseCharacter(cell);
  } else {
    NotifyChangeFrom(selectedId);
    engine::PlayerPrefs::SetString(InUseKey(), selectedId);
    UpdateState();
    SetShown(gButtonUnlockAds, false);
    SetShown(gButtonUnlockCoin, false);
    SetShown(gButtonUse, false);
  }
  TrackDesign("CharacterSelect:", selectedId);
}

void CharacterSelect::OnDisable() {
  if (engine::Transform* area = tCharacterShow.Get()) area->GetGameObject()->SetActive(false);
  // A preview cut short by hiding the screen would not reach its own HideLoading call.
  if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->HideLoading();
}

// Prepares a loaded copy by the components found on it, so one method serves characters, stages,
// health bars and text effects. Order matters: the general position reset comes first, then the
// countdown and combo previews move to their own places.
void CharacterSelect::SetupPreviewObject(engine::GameObject* object, CharacterSelectCell* cell) {
  if (!object) return;
  previewObject = object;
  engine::Transform* placed = object->GetTransform();
  if (Character* character = object->GetComponent<Character>()) {
    AttachPreviewBeat(object);
    placed->SetLocalScale(engine::Vector3::One() * character->characterSelectionScale);
    character->SetSortingOrder(kPreviewSortingOrder);
    engine::GameObject* voice = gButtonVoice.Get();
    // The cell is needed as well as the voice data, since the button gets its record from it.
    if (character->HasVoiceData() && voice && cell) {
      voice->SetActive(true);
      if (auto* button = voice->GetComponent<CharacterVoiceButton>())
        button->Enable(cell->CharacterResource());
    }
    if (PlayerDataStore::IsDebugMode && checkCharacterTemplate) checkCharacterTemplate(*object);
  }
  if (MapData* map = object->GetComponent<MapData>()) HideStageCharacters(*map);
  if (HealthBar* bar = object->GetComponent<HealthBar>()) {
    bar->Init();
    // A preview plays no characters: their icon slots are not drawn.
    for (engine::UiImage* icon : {bar->myIcon.Get(), bar->opIcon.Get()})
      if (icon) icon->GetGameObject()->SetActive(false);
  }
  if (isResetPosition) placed->SetLocalPosition({});
  placed->SetLocalRotation(engine::Quaternion::Identity());
  // Multiplies what is already there instead of replacing it: a characterSelectionScale of 0.5
  // with a customScale of 2 ends at 1, and an object without a Character keeps its template's
  // scale times customScale.
  placed->SetLocalScale(placed->LocalScale() * customScale);
  if (auto* judgement = object->GetComponent<TextScoreBonusEffect>()) judgement->Preview();
  if (auto* countdown = object->GetComponent<IntroData>()) {
    // This is a world position, whereas the combo text below is placed relative to the preview
    // area.
    placed->SetPosition(kCountdownPreviewPosition);
    countdown->Preview();
  }
  if (auto* combo = object->GetComponent<ComboTextEffect>()) {
    placed->SetLocalPosition(kComboPreviewPosition);
    combo->Preview(kComboPreviewCount);
  }
}

// Sets selectedId from the stored id at once, as the cell itself may not be built yet;
// UpdateRecycledCell catches up when it appears.
void CharacterSelect::InitializeRecycledList() {
  isInitialized = true;
  for (const std::string& id : listSpriteDefault) PlayerDataStore::SetCharacterUnlocked(selectId, id, 1);
  selectedId = InUseId();
}

void CharacterSelect::UpdateRecycledCell(CharacterSelectCell& cell, bool owned, bool inUse) {
  cell.UpdateStatus(!owned, selectedId, inUse);
  if (!inUse || currentCell) return;
  currentCell = &cell;
  if (!selectInUseOnRefresh) return;
  // Cleared before the click, so that a refresh set off by the click cannot repeat it. Later, when
  // the current cell is gone, another in-use cell merely becomes current.
  selectInUseOnRefresh = false;
  OnCellClick(&cell);
  StartUseCharacter(currentCell.Get());
}

void CharacterSelect::AttachListView() {
  engine::RecyclingListView* list = scroller.Get();
  if (!list) return;
  list->SetDataSource(this);
  // Pointing tParentIcon at the list's content lets UpdateState find the list's cells. Without a
  // container it becomes null and UpdateState does nothing.
  tParentIcon = list->Container() ? list->Container()->GetTransform() : nullptr;
  list->ReloadData();
}

void CharacterSelect::AttachPreviewBeat(engine::GameObject* object) {
  auto* beat = object->AddComponent<BPMTick>();
  beat->bpm = kPreviewBpm;
  beat->Add(object);
}

void CharacterSelect::CacheSelectedObject() {
  // With no template loaded the cache keeps its earlier entry instead of being emptied.
  if (!selectedObject) return;
  if (engine::Ref<engine::GameObject>* slot = CacheSlot()) *slot = selectedObject;
}

// The result points into the shared cache, so a write through it replaces the entry for everyone
// who reads the cache. The map and song keys are not in the table and give null; a new kind of
// slot needs a row here to be cached.
engine::Ref<engine::GameObject>* CharacterSelect::CacheSlot() const {
  CustomObjectCacheManager& cache = *CustomObjectCacheManager::Instance();
  const std::pair<const char*, engine::Ref<engine::GameObject>*> slots[] = {
      {CHARACTER_SELECT_ID_DV, &cache.dorvin},
      {CHARACTER_SELECT_ID_SK, &cache.selka},
      {CHARACTER_SELECT_ID_OP, &cache.opponent},
      {CHARACTER_SELECT_ID_NOTE, &cache.noteTheme},
      {CHARACTER_SELECT_ID_COUNT_DOWN_START_GAME, &cache.countDownStartGame},
      {CHARACTER_SELECT_ID_COMBO_TEXT, &cache.comboText},
      {CHARACTER_SELECT_ID_COMBO_TEXT_EACH_TURN, &cache.comboTextEachTurn},
      {CHARACTER_SELECT_ID_HEALTH_BAR, &cache.healthBar},
      {CHARACTER_SELECT_ID_TOUCH_EFFECT, &cache.touchEffect},
  };
  for (const auto& [key, slot] : slots)
    if (selectId == key) return slot;
  return nullptr;
}

// Each listener holds a checked reference instead of a bare this, because the button, list or
// slider may outlive the screen. A control that is not assigned is skipped.
void CharacterSelect::Start() {
  if (engine::GameObject* next = nextButton.Get())
    if (auto* button = next->GetComponent<engine::Button>()) {
      const engine::Ref<CharacterSelect> self(this);
      button->onClick.AddListener([self] {
        if (self) self->OnNextClick();
      });
    }
  if (engine::RecyclingListView* list = scroller.Get())
    if (engine::ScrollRect* scroll = list->GetScrollRect()) {
      const engine::Ref<CharacterSelect> self(this);
      scroll->onValueChanged.AddListener([self](engine::Vector2) {
        if (self) self->OnScrollRect();
      });
    }
  if (engine::Slider* slider = sliderBar.Get()) {
    const engine::Ref<CharacterSelect> self(this);
    slider->onValueChanged.AddListener([self](float value) {
      if (self) self->OnVerticalSlide(value);
    });
  }
}

float CharacterSelect::GetCellViewSize(engine::RecyclingListView& /*list*/, int /*dataIndex*/) {
  return 0;
}

// Visits the direct children of tParentIcon and passes over inactive ones, which keep their old
// marks until they are shown and refreshed.
void CharacterSelect::UpdateState() {
  engine::Transform* parent = tParentIcon.Get();
  if (!parent) return;
  for (int i = 0; i < parent->ChildCount(); ++i) {
    engine::GameObject* child = parent->GetChild(i)->GetGameObject();
    if (!child->ActiveSelf()) continue;
    if (auto* cell = child->GetComponent<CharacterSelectCell>()) UpdateStateCell(cell);
  }
}

engine::Routine CharacterSelect::RefreshAfterUnlock(engine::Ref<CharacterSelectCell> cell) {
  (void)cell;
  // The marks must be renewed before the click below: OnCellClick would take a selected cell still
  // marked locked for a new unlock request and start the payment again.
  UpdateStateCell(currentCell.Get());
  StartUseCharacter(currentCell.Get());
  OnCellClick(currentCell.Get());
  co_yield engine::Wait::NextFrame();
}

// The key is set before Open because a first opening reads and writes the preferences and
// ownership under it.
void CharacterSelect::SelectDV() {
  selectId = CHARACTER_SELECT_ID_DV;
  Open();
}

void CharacterSelect::SelectSK() {
  selectId = CHARACTER_SELECT_ID_SK;
  Open();
}

void CharacterSelect::SelectOP() {
  selectId = CHARACTER_SELECT_ID_OP;
  Open();
}

void CharacterSelect::Open() {
  if (TabHeader* tab = tabCharacter.Get()) tab->setActive(true);
  GetGameObject()->SetActive(true);
  // Activating the object may already have run the set-up through OnEnable; this covers a screen
  // that was active beforehand.
  if (!isInitialized) InitializeList();
  for (const engine::Ref<engine::GameObject>& object : listDisable) SetShown(object, false);
}

void CharacterSelect::Open(std::function<void()> next) {
  if (next) onNextCallback = std::move(next);
  SetShown(nextButton, true);
  Open();
}

void CharacterSelect::Close() {
  GetGameObject()->SetActive(false);
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdsAndLoading(false, nullptr, nullptr);
  // Shows each listed object whatever its state was before Open, so the list should hold just
  // those meant to be visible while this screen is closed.
  for (const engine::Ref<engine::GameObject>& object : listDisable) SetShown(object, true);
}

void CharacterSelect::OnUnlockWithCoin() {
  CharacterSelectCell* cell = currentCell.Get();
  if (!cell) return;
  // Price and id are copied now because CompleteUnlock refreshes and clicks cells, while the
  // analytics event after it must report what was bought.
  const int price = cell->coin;
  const std::string id = cell->characterModel;
  // A balance equal to the price is enough: 500 coins buy an item priced 500 and leave 0, while
  // 499 bring up the message and change nothing.
  if (PlayerDataStore::GetCoins() < price) {
    TranslatedToast::Show("Not enough coin!");
    return;
  }
  PlayerDataStore::AddCoins(-price);
  PlayerInfoController::Instance()->UpdatePlayerCoin();
  CompleteUnlock();
  engine::Services::Analytics().ResourceEvent(engine::ResourceFlow::Sink, "Coin", static_cast<float>(price),
                                              "BonusCoin", "UnlockCharacter" + id);
}

void CharacterSelect::OnPreviewUnlockWithAds() {
  CharacterSelectCell* cell = currentCell.Get();
  if (!cell) return;
  // An event item opens the scene named by its eventId and unlocks nothing here; this is tested
  // before the ad permission, so it applies whatever canUnlockByAds says.
  if (!cell->eventId.empty()) {
    if (SceneController* scenes = engine::FindObjectOfType<SceneController>())
      scenes->LoadScene(cell->eventId);
    else
      engine::Log::Error("NOT FOUND SceneController in scene");
    return;
  }
  // An ad never unlocks what only an event gives; the guide line says where it is had.
  if (!cell->canUnlockByAds) return;
  const engine::Ref<CharacterSelect> self(this);
  // Built before the ad starts and captured by value, so the reward goes to the item asked for
  // even if the cell shows another one by the time the ad ends.
  const RewardClaim claim = AdClaims::Character(selectId, cell->characterModel);
  AdsManager::Instance()->ShowRewardedAd(
      [self, claim] {
        // Granted even when the screen has gone meanwhile: the ad is paid for.
        AdClaims::Grant(claim);
        if (self) self->OnUnlockAdRewarded();
      },
      [] {
        TranslatedToast::ShowById("text_3001", "No ads or network is not available, please try again later");
      },
      nullptr, true, claim);
}

// Works on currentCell; lastCellSelected is not read here.
void CharacterSelect::OnSelectLastCell() {
  CharacterSelectCell* cell = currentCell.Get();
  if (!cell) return;
  // The click may change the current cell, which is why the next line reads it again.
  OnCellClick(cell);
  StartUseCharacter(currentCell.Get());
}

void CharacterSelect::OnScrollRect() {
  engine::Slider* slider = sliderBar.Get();
  engine::RecyclingListView* list = scroller.Get();
  // Setting the value without notifying breaks the loop in which the slider would call
  // OnVerticalSlide and scroll the list again.
  if (slider && list) slider->SetValueWithoutNotify(list->NormalizedScrollPosition());
}

void CharacterSelect::OnVerticalSlide(float value) {
  if (engine::RecyclingListView* list = scroller.Get()) list->SetNormalizedScrollPosition(value);
}

void CharacterSelect::OnUnlockAdRewarded() {
  CompleteUnlock();
}

void CharacterSelect::OnNextClick() {
  if (onNextCallback) onNextCallback();
}

// The singers are deactivated, not destroyed, and empty slots are passed over, so a stage with one
// character or none is fine.
void CharacterSelect::HideStageCharacters(MapData& map) {
  for (const engine::Ref<Character>* slot : {&map.myPlayer, &map.selkaPlayer, &map.opPlayer})
    if (Character* character = slot->Get()) character->GetGameObject()->SetActive(false);
}

void CharacterSelect::ShowButtonsAfterUse(const CharacterSelectCell& cell) {
  // The use's ad rule is the detail view's: an ad never unlocks an item that only an event gives.
  SetShown(gButtonUnlockAds, cell.isLock && cell.coin < 1 && cell.canUnlockByAds);
  SetShown(gButtonUnlockCoin, cell.isLock && cell.coin > 0);
  // Once the item is in use and owned, all three buttons are hidden, since nothing is left to do
  // with it.
  SetShown(gButtonUse, !cell.isLock && !cell.isInUse);
}

// A row of 270 stays 270 in a list 900 high and shrinks to 200 in one 200 high; with a height of 0
// the full 270 is returned.
float CharacterSelect::FitCell(const engine::RecyclingListView& list, float size) {
  // A short list (a wide screen) gets cells of its own height, so one whole cell always shows; a list not
  // laid out yet has no height to go by.
  const float viewport = list.ViewportSize();
  return viewport > 0 ? std::min(size, viewport) : size;
}

}  // namespace tapline
