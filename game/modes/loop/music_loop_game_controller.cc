/*
 * Runs the music loop scene: it builds the interface for either screen shape, prepares slots and
 * icons, and reacts when characters are added or removed. Start wires the clock and cameras,
 * collects the icons, then lays out the interface, while InitSlotsCor prepares the slots and
 * replays any state kept from before a screen rotation. Adding or removing a character reaches the
 * clock through OnAddCharacter and OnRemoveCharacter, which also inform the trigger manager. The
 * horror flag is changed by OnHorror and OnNormal, which share ApplyHorrorState. Slots and icons
 * are identified in recorded actions by their position in this controller's lists.
 */
#include "game/modes/loop/music_loop_game_controller.h"

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/delayed_call.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/core/text_translation.h"
#include "game/gameplay/data_transaction.h"
#include "game/modes/loop/character_loop_trigger.h"
#include "game/modes/loop/loop_camera_fit.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_icon_drag_and_drop.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/modes/loop/loop_game_top_bar_menu_ui.h"
#include "game/modes/loop/loop_music_controller.h"
#include "game/ui/popups/loading/scene_loading_icon.h"

namespace tapline {

void MusicLoopGameController::Describe(engine::TypeBuilder<MusicLoopGameController>& type) {
  type.Inherit<SceneController>()
      .Field("isUseCustomGameUI", &MusicLoopGameController::isUseCustomGameUI)
      .Field("mapTitle", &MusicLoopGameController::mapTitle)
      .Field("isHorror", &MusicLoopGameController::isHorror)
      .Field("loopMusicController", &MusicLoopGameController::loopMusicController)
      .Field("loopCharacterSlots", &MusicLoopGameController::loopCharacterSlots)
      .Field("onHorror", &MusicLoopGameController::onHorror)
      .Field("onNormal", &MusicLoopGameController::onNormal)
      .Field("onRestart", &MusicLoopGameController::onRestart)
      .Field("onCharacterChangeEvent", &MusicLoopGameController::onCharacterChangeEvent)
      .Field("onCharacterAddEvent", &MusicLoopGameController::onCharacterAddEvent)
      .Field("onRemoveCharacterEvent", &MusicLoopGameController::onRemoveCharacterEvent)
      .Operation("OnButtonSoloClick", &MusicLoopGameController::OnButtonSoloClick)
      .Operation("OnButtonMuteClick", &MusicLoopGameController::OnButtonMuteClick)
      .Operation("OnButtonRemoveClick", &MusicLoopGameController::OnButtonRemoveClick)
      .Operation("OnHorror", &MusicLoopGameController::OnHorror)
      .Operation("OnNormal", &MusicLoopGameController::OnNormal)
      .Operation("SwapCharacter", &MusicLoopGameController::SwapCharacter)
      .Operation("OnClickButtonRestart", &MusicLoopGameController::OnClickButtonRestart)
      .Operation("OnClickButtonBack", &MusicLoopGameController::OnClickButtonBack)
      .Operation("OnClickButtonRotateScreen", &MusicLoopGameController::OnClickButtonRotateScreen);
}

void MusicLoopGameController::Awake() {
  instance = this;
}

// The order matters: CreateSwapCharacters walks the list that CollectLoopCharacterIcons fills, and
// SetupGameUI moves the icons of that same list when the layout is landscape. The cameras are
// looked up before FitCamerasToScreen uses them.
void MusicLoopGameController::Start() {
  if (const LevelController* level = LevelController::ins.Get()) playingSong = level->GetCurrentSong();
  mainCamera = engine::Camera::Main();
  const engine::GameObject* map = engine::GameObject::Find("MapCamera");
  mapCamera = map ? map->GetComponent<engine::Camera>() : nullptr;
  if (LoopMusicController* clock = loopMusicController.Get()) {
    clock->onLoop.AddListener([this] { OnLoop(); });
  }
  FitCamerasToScreen();
  CollectLoopCharacterIcons();
  CreateSwapCharacters();
  GameObjectExtensions::SetLayerRecursively(GetGameObject(), "Map");
  StartCoroutine(InitSlotsCor());
  SetupGameUI();
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("Wumbix_Start:MusicLoopGame", 1);
}

namespace {

// Fills its new parent: scale 1, at the origin, no offsets.
void FillParent(engine::GameObject* object, engine::Transform* parent) {
  object->GetTransform()->SetParent(parent, false);
  object->GetTransform()->SetLocalScale({1, 1, 1});
  object->GetTransform()->SetLocalPosition({0, 0, 0});
  if (auto* rect = object->GetComponent<engine::RectTransform>()) {
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
}

// Looks at direct children only, unlike FindActiveUnder, which searches the whole tree. A null
// parent gives null, so callers can pass on the result of a failed lookup.
engine::Transform* ChildNamed(const engine::Transform* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (int i = 0; i < parent->ChildCount(); ++i)
    if (parent->GetChild(i)->GetGameObject()->Name() == name) return parent->GetChild(i);
  return nullptr;
}

// The first active object of that name at or under `root`.
engine::GameObject* FindActiveUnder(engine::GameObject* root, std::string_view name) {
  // An inactive object ends the search of its branch, so a match below it is not found even if
  // that match is itself active. The walk is depth first: a deep match under the first child wins
  // over a shallow one under the second.
  if (!root || !root->ActiveSelf()) return nullptr;
  if (root->Name() == name) return root;
  for (int i = 0; i < root->GetTransform()->ChildCount(); ++i)
    if (engine::GameObject* found = FindActiveUnder(root->GetTransform()->GetChild(i)->GetGameObject(), name))
      return found;
  return nullptr;
}

// An object counts as being under itself, and a null start gives false.
bool IsUnder(const engine::Transform* at, const engine::Transform* ancestor) {
  for (; at; at = at->Parent())
    if (at == ancestor) return true;
  return false;
}

}  // namespace

// Finds the canvas from this object's parent, so the canvas may sit beside the controller and need
// not be below it. Unless the scene brings its own interface, the safe area is cleared except for
// the icons and the objects tagged to be skipped, and the top bar is put in.
void MusicLoopGameController::SetupGameUI() {
  engine::Transform* parent = GetTransform()->Parent();
  gameCanvas = parent ? parent->GetGameObject()->GetComponentInChildren<engine::Canvas>(false) : nullptr;
  engine::Canvas* canvas = gameCanvas.Get();
  if (!isUseCustomGameUI && canvas) {
    engine::Transform* safeArea = ChildNamed(canvas->GetTransform(), "SafeArea");
    if (safeArea) {
      // Destroyed at the end of the frame, so the walk by position is not disturbed.
      for (int i = 0; i < safeArea->ChildCount(); ++i) {
        engine::GameObject* child = safeArea->GetChild(i)->GetGameObject();
        if (child->Name() != "Icons" && !child->CompareTag("LayerSkip")) engine::Destroy(child);
      }
      if (const engine::GameObject* prefab = engine::Templates::Load(kTopBarResource)) {
        engine::GameObject* bar = engine::Instantiate(prefab);
        loopGameTopBarMenuUI = bar->GetComponent<LoopGameTopBarMenuUI>();
        if (engine::UiText* title = loopGameTopBarMenuUI.Get() ? loopGameTopBarMenuUI->title.Get() : nullptr;
            title && !mapTitle.empty())
          title->SetText(TextTranslation::Translate(mapTitle));
        FillParent(bar, safeArea);
      }
    }
    // The clock gets the new bar's time bar only when the standard interface is in use. With a
    // custom interface its timeBar is left as it was.
    if (LoopMusicController* clock = loopMusicController.Get())
      if (const LoopGameTopBarMenuUI* bar = loopGameTopBarMenuUI.Get()) clock->timeBar = bar->timeBar;
  }
  const LevelController* level = LevelController::ins.Get();
  const bool landscape = level && level->IsPCMode();
  // Has to run after the top bar is made, because it moves that bar to the wide canvas, and before
  // the scroll rect and the drag layer are set up, because both are attached to whichever canvas
  // is in use.
  if (landscape) SetupLandscapeLayout();
  engine::Canvas* layout = landscape ? landscapeCanvas.Get() : canvas;
  listIconScrollRect =
      layout ? layout->GetGameObject()->GetComponentInChildren<engine::ScrollRect>(true) : nullptr;
  CreateDragAndDrop();
  // The button is shown only if the current song offers the landscape mode; with no song it is
  // hidden.
  if (engine::GameObject* rotate = buttonRotate.Get())
    rotate->SetActive(playingSong && playingSong->IsGameModeAvailable(GameMode::FreePlayLandscape));
}

// Moves the portrait interface over to a separate wide canvas: icons, top bar and scroll content.
// Each part is checked on its own, so a missing template or child leaves out that part and the
// rest of the layout still goes on.
void MusicLoopGameController::SetupLandscapeLayout() {
  engine::Canvas* canvas = gameCanvas.Get();
  // The icons to move are picked before the container is switched off. Without a container every
  // collected icon is moved.
  engine::GameObject* container = canvas ? FindActiveUnder(canvas->GetGameObject(), "Icons") : nullptr;
  std::vector<LoopCharacterIcon*> moved;
  for (const auto& icon : loopCharacterIcons)
    if (icon.Get() && (!container || IsUnder(icon->GetTransform(), container->GetTransform())))
      moved.push_back(icon.Get());
  if (container) container->SetActive(false);
  engine::Transform* parent = GetTransform()->Parent();
  const engine::GameObject* prefab = engine::Templates::Load(kLandscapeCanvasResource);
  if (prefab) {
    engine::GameObject* copy = engine::Instantiate(prefab, parent, false);
    // The canvas may be on the template's root or further down, so the children are searched when
    // the root has none.
    landscapeCanvas = copy->GetComponent<engine::Canvas>();
    if (!landscapeCanvas.Get()) landscapeCanvas = copy->GetComponentInChildren<engine::Canvas>(true);
  }
  // The wide canvas takes the portrait canvas's sorting order, so it keeps the same place among
  // other canvases. Only the lower edge of its safe area is raised: a banner height of 50 gives an
  // offset of 60, and no ads manager gives 10.
  if (engine::Canvas* wide = landscapeCanvas.Get()) {
    if (canvas) wide->SetSortingOrder(canvas->SortingOrder());
    engine::Transform* safeArea = ChildNamed(wide->GetTransform(), "SafeArea");
    if (auto* rect = safeArea ? safeArea->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr) {
      const AdsManager* ads = AdsManager::Instance();
      // The interface stays above the banner.
      rect->SetOffsetMin({rect->OffsetMin().x, (ads ? ads->GetBannerHeight() : 0.0f) + 10});
    }
    if (LoopGameTopBarMenuUI* bar = loopGameTopBarMenuUI.Get(); bar && safeArea)
      FillParent(bar->GetGameObject(), safeArea);
    engine::GameObject* content = FindActiveUnder(wide->GetGameObject(), "WumbixLandscapeIconContent");
    loopCharacterIconParentLandscape = content ? content->GetTransform() : nullptr;
  }
  // The icons are walked backwards and each goes to the end, so the strip shows them in reverse
  // list order: icons 0, 1, 2 appear as 2, 1, 0. loopCharacterIcons itself is not reordered, so
  // the indexes from IndexOfIcon stay as they were.
  if (engine::Transform* strip = loopCharacterIconParentLandscape.Get())
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      (*it)->GetTransform()->SetParent(strip, false);
      (*it)->GetTransform()->SetAsLastSibling();
      (*it)->GetTransform()->SetLocalScale({1, 1, 1});
    }
  for (LoopCharacterSlot* slot : engine::FindObjectsOfType<LoopCharacterSlot>(false))
    if (engine::GameObject* marker = slot->gSelected.Get()) {
      const engine::Vector3 at = marker->GetTransform()->LocalPosition();
      marker->GetTransform()->SetLocalPosition({at.x, 5, at.z});
    }
  if (GetTransform()->ChildCount() > 0) {
    engine::Transform* first = GetTransform()->GetChild(0);
    first->SetLocalScale({2, 2, 2});
    first->SetLocalPosition({0, -1.5f, 0});
  }
}

// Builds the layer that carries a dragged icon and leaves it hidden. In landscape it belongs to
// landscapeCanvas, so SetupLandscapeLayout must have run by then. Without the template no layer
// exists, and IsDraggingIcon then reports false.
void MusicLoopGameController::CreateDragAndDrop() {
  const engine::GameObject* prefab = engine::Templates::Load(LoopCharacterIconDragAndDrop::kResource);
  if (!prefab) return;
  engine::GameObject* copy = engine::Instantiate(prefab);
  auto* layer = copy->GetComponent<LoopCharacterIconDragAndDrop>();
  currentLoopCharacterIconDragAndDrop = layer;
  const LevelController* level = LevelController::ins.Get();
  const bool landscape = level && level->IsPCMode();
  engine::Canvas* canvas = landscape ? landscapeCanvas.Get() : gameCanvas.Get();
  if (layer) layer->canvas = canvas;
  copy->GetTransform()->SetParent(canvas ? canvas->GetTransform() : nullptr, false);
  if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // The sides are exchanged for landscape: a screen reported as 1080 by 1920 gives a layer 1920
    // wide and 1080 high.
    rect->SetSizeDelta(landscape ? engine::Vector2{height, width} : engine::Vector2{width, height});
  }
  copy->GetTransform()->SetLocalScale({1, 1, 1});
  copy->GetTransform()->SetLocalPosition({0, 0, 0});
  if (layer) layer->Hide();
}

// Carries the current arrangement across a scene load. The state is read while the slots still
// exist and kept in DataTransaction, where the next scene's InitSlotsCor finds it. The mode is
// switched before ReplayCor starts, so the scene name is asked for with the new mode already in
// place.
void MusicLoopGameController::OnClickButtonRotateScreen() {
  DataTransaction::Instance()->currentLoopGameState = GetLoopStateActions();
  if (LevelController* level = LevelController::ins.Get())
    level->gameMode = level->IsPCMode() ? GameMode::FreePlay : GameMode::FreePlayLandscape;
  StartCoroutine(ReplayCor());
}

engine::Routine MusicLoopGameController::ReplayCor() {
  if (SceneLoadingIcon* icon = SceneLoadingIcon::Instance()) icon->StartLoading();
  // A load already under way ends the routine here, so two scene loads are not started side by
  // side.
  if (loadOperation) co_return;
  sceneNameToLoad_ = LevelController::GetSceneGameName();
  loadOperation = engine::SceneManager::LoadSceneAsync(sceneNameToLoad_);
  // The scene loads in the background but may not take over until ReplayCorFinish allows it, which
  // leaves time for the loading icon and the ad.
  if (loadOperation) loadOperation->SetAllowSceneActivation(false);
  const SceneLoadingIcon* icon = SceneLoadingIcon::Instance();
  co_yield engine::Wait::Seconds(icon ? icon->AnimTime() : 0.2f);
  // The ad callbacks can run much later, so they hold a Ref and check it before use, where a
  // captured this could outlive the controller.
  const engine::Ref<MusicLoopGameController> self(this);
  auto finish = [self] {
    if (MusicLoopGameController* controller = self.Get()) controller->ReplayCorFinish();
  };
  // The load continues on both ways out of the ad step: the first callback finishes when nothing
  // was shown, and the last argument is finish itself. With no ad hook set, finish runs at once,
  // otherwise the held scene would never be activated.
  if (showAdsAndLoading)
    showAdsAndLoading(
        true,
        [finish](bool shown) {
          if (!shown) finish();
        },
        finish);
  else
    finish();
}

// The orientation is set first and the new scene is let in one second later. The delayed call
// keeps its own copy of the operation pointer, so it needs nothing from this controller.
void MusicLoopGameController::ReplayCorFinish() {
  SetScreenOrientation(sceneNameToLoad_);
  const engine::SceneLoadOperationPtr operation = loadOperation;
  StartCoroutine(DelayedCall::WaitThenInvoke(1.0f, [operation] {
    if (operation) operation->SetAllowSceneActivation(true);
  }));
}

void MusicLoopGameController::FitCamerasToScreen() {
  FitLoopCamerasToScreen(mainCamera.Get(), mapCamera.Get());
}

// Takes every icon in the scene except those anywhere below the "IconsAds" object. If no such
// object is found, the parent walk is skipped and all icons are kept. The resulting order defines
// the icon index used in recorded actions, so a change to it changes which icon a stored index
// means.
void MusicLoopGameController::CollectLoopCharacterIcons() {
  const engine::GameObject* adsIcons = engine::GameObject::Find("IconsAds");
  if (!adsIcons) adsIcons = engine::FindObjectByName("IconsAds", true);
  loopCharacterIcons.clear();
  for (LoopCharacterIcon* icon : engine::FindObjectsOfType<LoopCharacterIcon>(true)) {
    bool underAds = false;
    for (const engine::Transform* at = icon->GetTransform(); at && adsIcons; at = at->Parent())
      underAds = underAds || at == adsIcons->GetTransform();
    if (!underAds) loopCharacterIcons.emplace_back(icon);
  }
}

// Gives each icon's character a partner that lives in the scene, and links the two both ways so
// that a swap can be undone. The copy stays inactive next to the original until it is needed.
void MusicLoopGameController::CreateSwapCharacters() {
  for (const auto& icon : loopCharacterIcons) {
    LoopCharacter* character = icon.Get() ? icon->character.Get() : nullptr;
    engine::Transform* parent = character ? character->GetTransform()->Parent() : nullptr;
    LoopCharacter* partner = character ? character->swapCharacter.Get() : nullptr;
    // A partner that has a parent is already placed in the scene and is left alone. This also
    // covers two icons sharing one character: the first pass replaces the partner with a parented
    // copy, so the second makes no other.
    if (!parent || !partner || partner->GetTransform()->Parent()) continue;
    LoopCharacter* copy = engine::Instantiate(partner, parent, false);
    copy->GetGameObject()->SetActive(false);
    copy->GetGameObject()->SetName(partner->GetGameObject()->Name());
    character->swapCharacter = copy;
    copy->swapCharacter = character;
  }
}

// Prepares the slots one after another from left to right, waiting for each, then starts play and
// replays the kept state. The recorder is initialised before anything is replayed through it.
engine::Routine MusicLoopGameController::InitSlotsCor() {
  // A copy is sorted because the order of loopCharacterSlots gives the slot index in recorded
  // actions and must not change. Empty references sort as x = 0 and are skipped below.
  std::vector<engine::Ref<LoopCharacterSlot>> leftToRight = loopCharacterSlots;
  std::ranges::stable_sort(leftToRight, {}, [](const engine::Ref<LoopCharacterSlot>& slot) {
    return slot.Get() ? slot->GetTransform()->Position().x : 0.0f;
  });
  for (const engine::Ref<LoopCharacterSlot>& slot : leftToRight)
    if (slot.Get()) co_yield slot->InitRoutine();
  LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance();
  if (recorder) recorder->Init();
  gameState = LoopGameState::PLAYING;
  std::vector<LoopGameActionTrackingData>& kept = DataTransaction::Instance()->currentLoopGameState;
  if (kept.empty() || !recorder) co_return;
  for (LoopGameActionTrackingData& action : kept) recorder->PlayAction(action);
  // Cleared after the replay so that the next visit to a loop scene does not apply the same
  // arrangement again.
  kept.clear();
}

// Describes the present arrangement as actions that rebuild it when played in order. Horror comes
// first, since switching the state places characters anew, and a mute follows the click that fills
// its slot. With horror on and icon 7 muted in slot 2, the list is OnHorror (-1, -1), OnClick (2,
// 7), ToggleMute (2, 7).
std::vector<LoopGameActionTrackingData> MusicLoopGameController::GetLoopStateActions() const {
  std::vector<LoopGameActionTrackingData> actions;
  if (isHorror) actions.push_back({LoopGameActionType::OnHorror, 0, -1, -1});
  for (size_t i = 0; i < loopCharacterSlots.size(); ++i) {
    const LoopCharacterSlot* slot = loopCharacterSlots[i].Get();
    if (!slot || slot->IsDefaultCharacter()) continue;
    const int iconIndex = IndexOfIcon(slot->icon.Get());
    actions.push_back({LoopGameActionType::OnClick, 0, static_cast<int>(i), iconIndex});
    if (slot->isMute) actions.push_back({LoopGameActionType::ToggleMute, 0, static_cast<int>(i), iconIndex});
  }
  return actions;
}

bool MusicLoopGameController::IsPreviewingRecorded() {
  return LoopGameActionTrackingController::IsPreviewing();
}

int MusicLoopGameController::GetNumCharacterOnSlot() const {
  return static_cast<int>(std::ranges::count_if(
      loopCharacterSlots, [](const auto& slot) { return slot.Get() && !slot->IsDefaultCharacter(); }));
}

// Returns -1 for a null or unknown slot. The null check sits inside the test because the list can
// hold empty references, and a null argument would otherwise match the first of them.
int MusicLoopGameController::IndexOfSlot(const LoopCharacterSlot* slot) const {
  const auto found =
      std::ranges::find_if(loopCharacterSlots, [&](const auto& s) { return slot && s.Get() == slot; });
  return found == loopCharacterSlots.end() ? -1 : static_cast<int>(found - loopCharacterSlots.begin());
}

int MusicLoopGameController::IndexOfIcon(const LoopCharacterIcon* icon) const {
  const auto found =
      std::ranges::find_if(loopCharacterIcons, [&](const auto& i) { return icon && i.Get() == icon; });
  return found == loopCharacterIcons.end() ? -1 : static_cast<int>(found - loopCharacterIcons.begin());
}

LoopCharacterSlot* MusicLoopGameController::GetSelectedSlot() const {
  for (const auto& slot : loopCharacterSlots)
    if (slot.Get() && slot->IsSelected()) return slot.Get();
  return nullptr;
}

// The first free slot in list order, which need not be the leftmost on screen. Free means holding
// the default character.
LoopCharacterSlot* MusicLoopGameController::GetEmptySlot() const {
  for (const auto& slot : loopCharacterSlots)
    if (slot.Get() && slot->IsDefaultCharacter()) return slot.Get();
  return nullptr;
}

bool MusicLoopGameController::IsDraggingIcon() const {
  const LoopCharacterIconDragAndDrop* layer = currentLoopCharacterIconDragAndDrop.Get();
  return layer && layer->isDragging;
}

// Finds the slot under the centre of a dragged rectangle. Where the boxes of two slots both
// contain the point, the one earlier in the list wins; no hit gives null.
LoopCharacterSlot* MusicLoopGameController::GetLoopCharacterSlotByPosition(
    engine::RectTransform* rect) const {
  if (!rect) return nullptr;
  const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
  // Corners 0 and 2 are opposite, so their mean is the centre: (100, 200) and (180, 280) give
  // (140, 240).
  engine::Vector3 point = (corners[0] + corners[2]) * 0.5f;
  const engine::Canvas* canvas = rect->GetGameObject()->GetComponentInParent<engine::Canvas>();
  if (canvas && canvas->GetRenderMode() == engine::RenderMode::ScreenSpaceOverlay) {
    // Overlay world units are screen pixels.
    const engine::Camera* map = mapCamera.Get() ? mapCamera.Get() : mainCamera.Get();
    if (!map) return nullptr;
    // The slots' colliders are in the map's world space, so the pixel position has to be converted
    // by the camera that draws them before it is tested.
    point = map->ScreenToWorldPoint(engine::Vector3(point.x, point.y, map->NearClipPlane()));
  }
  for (const auto& slot : loopCharacterSlots) {
    engine::BoxCollider2D* box = slot.Get() ? slot->boxCollider2D.Get() : nullptr;
    if (!box) continue;
    const engine::Vector2 size = box->Size();
    // The box is made half as tall again for the test, so a drop slightly above or below still
    // counts: 2 by 4 is tested as 2 by 6. The old size is put back before the result is used,
    // since a return in between would leave the box enlarged and the next test would enlarge it
    // further.
    box->SetSize({size.x, size.y * 1.5f});
    const bool hit = box->OverlapPoint({point.x, point.y});
    box->SetSize(size);
    if (hit) return slot.Get();
  }
  return nullptr;
}

void MusicLoopGameController::SelectSlot(LoopCharacterSlot* slot) {
  UnSelectAll();
  if (slot) slot->Select();
}

// With no free slot it returns before clearing anything, so the current selection stays.
void MusicLoopGameController::SelectNextSlot() {
  LoopCharacterSlot* empty = GetEmptySlot();
  if (!empty) return;
  UnSelectAll();
  empty->Select();
}

void MusicLoopGameController::UnSelectAll() {
  for (const auto& slot : loopCharacterSlots)
    if (slot.Get()) slot->UnSelect();
}

// Saves the state of each occupied slot before changing it, for UnHighlightAllCharacterSlot to
// restore, so the two calls belong together. A null argument leaves every occupied slot without
// highlight.
void MusicLoopGameController::HighlightCharacterSlot(LoopCharacterSlot* highlighted) {
  for (const auto& slot : loopCharacterSlots) {
    if (!slot.Get() || slot->IsDefaultCharacter()) continue;
    slot->SaveCurrentState();
    slot->SetHighlight(slot.Get() == highlighted);
  }
}

void MusicLoopGameController::UnHighlightAllCharacterSlot() {
  for (const auto& slot : loopCharacterSlots)
    if (slot.Get() && !slot->IsDefaultCharacter()) slot->RestoreLastState();
}

void MusicLoopGameController::UnSelectAllIcons() {
  // By index: each release reports back here while the walk goes on.
  for (size_t i = 0; i < loopCharacterIcons.size(); ++i)
    if (LoopCharacterIcon* icon = loopCharacterIcons[i].Get()) icon->OnUnSelect();
}

void MusicLoopGameController::SetAllIconsInteractable(bool interactable) {
  for (const auto& icon : loopCharacterIcons)
    if (icon.Get())
      if (auto* button = icon->GetGameObject()->GetComponent<engine::Button>())
        button->SetInteractable(interactable);
}

void MusicLoopGameController::ShowInterstitial() {
  if (showAdsAndLoading) showAdsAndLoading(true, nullptr, nullptr);
}

// Listeners and the trigger manager are told first, for any character, even a null one. After that
// a character that switches the horror state takes its own path and never reaches the clock here,
// and one without music stops before the clock and the ad counter.
void MusicLoopGameController::OnAddCharacter(LoopCharacter* character, LoopCharacterSlot* slot) {
  onCharacterAddEvent.Invoke();
  OnCharacterChange(true);
  if (!character) return;
  if (character->isTurnOnHorror || character->isTurnOffHorror) {
    // A state being applied re-places the icons' characters; a switch among them would recurse.
    if (applyingState_) return;
    if (character->isTurnOnHorror)
      OnHorror();
    else
      OnNormal();
    if (!IsPreviewingRecorded()) ShowInterstitial();
    return;
  }
  if (!character->HasMusic()) return;
  LoopMusicController* clock = loopMusicController.Get();
  // The first character on an otherwise empty stage restarts the clock before its music is added,
  // so the loop begins with it. Later characters join the loop that is running.
  if (clock && GetNumCharacterOnSlot() == 1) clock->Restart();
  if (clock) clock->AddMusic(slot);
  ++addedCharacterCounter_;
  // Only characters with music are counted. During a preview the count goes on but no ad is shown,
  // so the limit may already be passed when the preview ends, and the next such character then
  // triggers the ad.
  if (addedCharacterCounter_ >= GameConfig::NUM_LOOP_CHARACTER_SHOW_ADS && !IsPreviewingRecorded()) {
    addedCharacterCounter_ = 0;
    ShowInterstitial();
  }
}

// The music is taken off the clock before the event goes out, so listeners find the clock already
// updated.
void MusicLoopGameController::OnRemoveCharacter(LoopCharacter* /*character*/, LoopCharacterSlot* slot) {
  if (LoopMusicController* clock = loopMusicController.Get()) clock->RemoveMusic(slot);
  onRemoveCharacterEvent.Invoke();
  OnCharacterChange(false);
}

// Tells the trigger manager which characters are on stage and where. The event is sent before the
// manager is looked up, so its listeners are called even in a scene without one.
void MusicLoopGameController::OnCharacterChange(bool isAdd) {
  onCharacterChangeEvent.Invoke();
  CharacterLoopTriggerManager* triggers = CharacterLoopTriggerManager::instance.Get();
  if (!triggers) return;
  // An index of -1 marks a slot not yet numbered. One such slot is enough to number all of them
  // again by screen position: slots at x = 3, -3, 0 get 2, 0, 1.
  if (std::ranges::any_of(loopCharacterSlots,
                          [](const auto& slot) { return slot.Get() && slot->index == -1; })) {
    std::vector<LoopCharacterSlot*> leftToRight;
    for (const auto& slot : loopCharacterSlots)
      if (slot.Get()) leftToRight.push_back(slot.Get());
    std::ranges::stable_sort(
        leftToRight, {}, [](const LoopCharacterSlot* slot) { return slot->GetTransform()->Position().x; });
    for (size_t i = 0; i < leftToRight.size(); ++i) leftToRight[i]->index = static_cast<int>(i);
  }
  std::vector<engine::Ref<LoopCharacter>> characters;
  std::vector<int> indexes;
  for (const auto& slot : loopCharacterSlots) {
    if (!slot.Get() || slot->IsDefaultCharacter()) continue;
    LoopCharacter* held = slot->character.Get();
    characters.emplace_back(held);
    // Takes the index of the first slot holding this character, so a character held by two slots
    // is reported with the same index twice. The search cannot fail, because the slot being
    // visited matches itself.
    const auto first = std::ranges::find_if(
        loopCharacterSlots, [&](const auto& s) { return s.Get() && s->character.Get() == held; });
    indexes.push_back((*first)->index);
  }
  triggers->SetLoopCharacters(std::move(characters), std::move(indexes), isAdd);
}

// Renumbers the drawing order without gaps while keeping who stands in front. Default characters
// share the lowest order, and the others follow one step apart. With zero offsets, occupied slots
// at 5 and 2 and a default one at 1 give a base of 1; the slot at 2 keeps 2 and the slot at 5
// becomes 3.
void MusicLoopGameController::UpdateLoopCharacterLayer() {
  std::vector<LoopCharacterSlot*> occupied;
  for (const auto& slot : loopCharacterSlots)
    if (slot.Get() && !slot->IsDefaultCharacter()) occupied.push_back(slot.Get());
  if (occupied.empty()) return;
  // The slot's own offset is removed for comparing and added back when the order is set, so it
  // does not pile up over repeated calls.
  auto key = [](const LoopCharacterSlot* slot) {
    return slot->character->GetSortingOrder() - slot->offsetLayer;
  };
  bool anyKey = false;
  int base = 0;
  for (const auto& slot : loopCharacterSlots) {
    if (!slot.Get() || !slot->character.Get()) continue;
    base = anyKey ? std::min(base, key(slot.Get())) : key(slot.Get());
    anyKey = true;
  }
  // A stable sort keeps slots with equal keys in list order, so characters do not change places
  // between calls.
  std::ranges::stable_sort(occupied, {}, key);
  for (size_t i = 0; i < occupied.size(); ++i)
    occupied[i]->character->SetSortingOrder(base + static_cast<int>(i) + 1 + occupied[i]->offsetLayer);
  for (const auto& slot : loopCharacterSlots)
    if (slot.Get() && slot->IsDefaultCharacter() && slot->character.Get())
      slot->character->SetSortingOrder(base);
}

// Expects soloSlot to be non-null with isSolo already set to the wanted value. Turning solo on
// mutes every other slot and takes the solo flag from them, so one slot at a time has it. Turning
// it off unmutes all slots, including any muted by hand.
void MusicLoopGameController::ApplySolo(LoopCharacterSlot* soloSlot) {
  const bool solo = soloSlot->isSolo;
  for (const auto& slot : loopCharacterSlots) {
    LoopCharacterSlot* s = slot.Get();
    if (!s) continue;
    if (solo) {
      s->SetMute(s != soloSlot);
      s->isSolo = s == soloSlot;
    } else {
      s->SetMute(false);
    }
  }
}

void MusicLoopGameController::SetCharacterSoloState(LoopCharacterSlot* slot, bool solo) {
  if (!slot) return;
  slot->isSolo = solo;
  ApplySolo(slot);
  if (LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance())
    recorder->AddActionTrackingData(LoopGameActionType::ToggleSolo, IndexOfSlot(slot),
                                    IndexOfIcon(slot->icon.Get()));
}

void MusicLoopGameController::OnButtonSoloClick() {
  LoopCharacterSlot* slot = selectedSlot.Get();
  if (!slot) return;
  slot->ToggleSolo();
  ApplySolo(slot);
}

void MusicLoopGameController::OnButtonMuteClick() {
  if (LoopCharacterSlot* slot = selectedSlot.Get()) slot->ToggleMute();
}

void MusicLoopGameController::OnButtonRemoveClick() {
  LoopCharacterSlot* slot = selectedSlot.Get();
  if (!slot || !slot->icon.Get()) return;
  slot->icon->OnUnSelect();
  // Solo had muted the other slots, so removing the soloed character also goes through the solo
  // toggle; otherwise they could stay silent.
  if (slot->isSolo) OnButtonSoloClick();
}

void MusicLoopGameController::OnTapCharacter(LoopCharacter* character) {
  DebugLogger::Log("OnTapCharacter: " + (character ? character->GetGameObject()->Name() : std::string()));
  OnRemoveCharacter(character, selectedSlot.Get());
}

// Applies isHorror to the music, the slots and the icons, so the flag must be set before the call.
// The default characters change before the icons swap theirs. While applyingState_ is set,
// OnAddCharacter ignores characters that would switch the state again.
void MusicLoopGameController::ApplyHorrorState() {
  applyingState_ = true;
  if (LoopMusicController* clock = loopMusicController.Get()) {
    clock->SetDefaultMusic(isHorror);
    clock->Restart();
  }
  for (size_t i = 0; i < loopCharacterSlots.size(); ++i)
    if (LoopCharacterSlot* slot = loopCharacterSlots[i].Get()) slot->SetDefaultCharacter(isHorror);
  for (size_t i = 0; i < loopCharacterIcons.size(); ++i)
    if (LoopCharacterIcon* icon = loopCharacterIcons[i].Get()) icon->SwapCharacter(isHorror);
  applyingState_ = false;
}

// The event comes last, so listeners see the music, slots and icons already changed. OnNormal
// keeps the same order.
void MusicLoopGameController::OnHorror() {
  isHorror = true;
  ApplyHorrorState();
  onHorror.Invoke();
}

void MusicLoopGameController::OnNormal() {
  isHorror = false;
  ApplyHorrorState();
  onNormal.Invoke();
}

void MusicLoopGameController::SwapCharacter() {
  if (isHorror)
    OnNormal();
  else
    OnHorror();
}

// Has no effect during a preview, which keeps its own state.
void MusicLoopGameController::ResumeGame() {
  if (!IsPreviewingRecorded()) gameState = LoopGameState::PLAYING;
}

// Ignored unless the game is playing and no preview runs. The restart is recorded with -1 for slot
// and icon, as it concerns no single one.
void MusicLoopGameController::OnClickButtonRestart() {
  if (!IsPlaying() || IsPreviewingRecorded()) return;
  ShowInterstitial();
  OnRestartAll();
  if (LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance())
    recorder->AddActionTrackingData(LoopGameActionType::RestartAll, -1, -1);
}

// Does the restart without an ad or a recorded action, which OnClickButtonRestart adds around it.
// Icons are released first, then the clock starts over and mutes are cleared, so listeners of
// onRestart find the stage reset.
void MusicLoopGameController::OnRestartAll() {
  UnSelectAllIcons();
  if (LoopMusicController* clock = loopMusicController.Get()) clock->Restart();
  for (const auto& slot : loopCharacterSlots)
    if (slot.Get()) slot->SetMute(false);
  onRestart.Invoke();
}

// Called by the clock's onLoop, hooked up in Start. Each character, default ones included, gets
// the same loop index and start time from the clock, which keeps their animations in step with the
// music and with one another.
void MusicLoopGameController::OnLoop() {
  const LoopMusicController* clock = loopMusicController.Get();
  if (!clock) return;
  for (size_t i = 0; i < loopCharacterSlots.size(); ++i)
    if (LoopCharacterSlot* slot = loopCharacterSlots[i].Get(); slot && slot->character.Get())
      slot->character->PlayAnimationLoop(clock->loopIndex(), clock->LoopHeardStart());
}

}  // namespace tapline
