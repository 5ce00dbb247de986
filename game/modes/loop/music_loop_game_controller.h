#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/catalogue/song.h"
#include "game/storage/loop_game_action_tracking_data.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

class LoopCharacter;
class LoopCharacterIcon;
class LoopCharacterIconDragAndDrop;
class LoopCharacterSlot;
class LoopGameTopBarMenuUI;
class LoopMusicController;

// The play state of a loop-mixing stage.
enum class LoopGameState { PREPARING = 0, PLAYING = 1 };

// The hub of a loop-mixing stage: it holds the slots and icons, hears the slots' additions and removals,
// hands them to the loop clock, switches the stage between its normal and horror states, keeps selection,
// solo, mute, restart and the stacking of the characters, animates every character on each loop and
// counts additions toward an interstitial.
class MusicLoopGameController : public SceneController {
 public:
  // The controller of the open loop scene; set when its object wakes, never cleared.
  inline static engine::Ref<MusicLoopGameController> instance;

  LoopGameState gameState = LoopGameState::PREPARING;
  bool isUseCustomGameUI = false;
  // The top bar's title (English, translated when shown) for a screen that hosts the map under its own
  // name; empty shows the playing song's name.
  std::string mapTitle;
  bool isHorror = false;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> mapCamera;
  engine::Ref<LoopMusicController> loopMusicController;
  std::vector<engine::Ref<LoopCharacterIcon>> loopCharacterIcons;
  // A slot's place in this list is its index in recordings.
  std::vector<engine::Ref<LoopCharacterSlot>> loopCharacterSlots;
  engine::EventList<> onHorror;
  engine::EventList<> onNormal;
  engine::EventList<> onRestart;
  engine::EventList<> onCharacterChangeEvent;
  engine::EventList<> onCharacterAddEvent;
  engine::EventList<> onRemoveCharacterEvent;
  engine::Ref<LoopCharacterSlot> selectedSlot;
  engine::Ref<LoopCharacterIconDragAndDrop> currentLoopCharacterIconDragAndDrop;
  // The icon list's view; the drag layer stops its vertical scrolling during a drag.
  engine::Ref<engine::ScrollRect> listIconScrollRect;
  SongPtr playingSong;
  // The screen's canvas under the controller's parent, and the one the landscape layout adds.
  engine::Ref<engine::Canvas> gameCanvas;
  engine::Ref<engine::Canvas> landscapeCanvas;
  engine::Ref<LoopGameTopBarMenuUI> loopGameTopBarMenuUI;
  engine::Ref<engine::Transform> loopCharacterIconParentLandscape;
  // Shown only for a song that plays in landscape free play.
  engine::Ref<engine::GameObject> buttonRotate;

  static constexpr const char* kTopBarResource = "Prefabs/Wumbix/WumbixGameUI";
  static constexpr const char* kLandscapeCanvasResource = "Prefabs/WumbixCanvasLandscape";

  static void Describe(engine::TypeBuilder<MusicLoopGameController>& type);

  void Awake() override;
  // The start-up: cameras fitted, icons gathered, horror partners made, the stage on the "Map" layer, the
  // slots started left to right, then the recorder's replay and play.
  void Start() override;
  virtual void CreateDragAndDrop();
  virtual void FitCamerasToScreen();
  // The icons move into the landscape canvas's strip, last first; the stage grows and moves down.
  virtual void SetupLandscapeLayout();

  bool IsPlaying() const { return gameState == LoopGameState::PLAYING; }
  int GetNumCharacterOnSlot() const;
  int IndexOfSlot(const LoopCharacterSlot* slot) const;
  int IndexOfIcon(const LoopCharacterIcon* icon) const;
  LoopCharacterSlot* GetSelectedSlot() const;
  LoopCharacterSlot* GetEmptySlot() const;
  // Whether an icon is being dragged onto the stage; slots ignore touches meanwhile.
  bool IsDraggingIcon() const;
  // The slot under the widget's centre, each slot's collider 1.5 times as tall for the test.
  LoopCharacterSlot* GetLoopCharacterSlotByPosition(engine::RectTransform* rect) const;

  void SelectSlot(LoopCharacterSlot* slot);
  void SelectNextSlot();
  // Hides every marker; `selectedSlot` keeps naming the last selected slot.
  void UnSelectAll();
  void OnSelectSlot(LoopCharacterSlot* slot) { selectedSlot = slot; }
  void HighlightCharacterSlot(LoopCharacterSlot* slot);
  void UnHighlightAllCharacterSlot();

  void UnSelectAllIcons();
  void EnableAllIconClick() { SetAllIconsInteractable(true); }
  void DisableAllIconClick() { SetAllIconsInteractable(false); }
  void OnTapCharacterIcon(LoopCharacterIcon* /*icon*/) {}

  void OnAddCharacter(LoopCharacter* character, LoopCharacterSlot* slot);
  void OnRemoveCharacter(LoopCharacter* character, LoopCharacterSlot* slot);
  void UpdateLoopCharacterLayer();
  void SetCharacterSoloState(LoopCharacterSlot* slot, bool solo);
  void OnCharacterChange(bool isAdd);

  void OnButtonSoloClick();
  void OnButtonMuteClick();
  void OnButtonRemoveClick();
  void OnTapCharacter(LoopCharacter* character);
  void OnHorror();
  void OnNormal();
  void SwapCharacter();
  void PauseGame() { gameState = LoopGameState::PREPARING; }
  void ResumeGame();
  void OnClickButtonRestart();
  void OnRestartAll();
  void OnLoop();
  void OnClickButtonBack() { LoadScene(SCENE_MODE_SELECT()); }
  // Keeps the stage as a list of actions, switches between portrait and landscape free play and reloads
  // the game scene behind the loading indicator (after an interstitial); the new scene replays the list.
  // A rotation while a reload is pending rewrites the list and the mode but loads nothing more.
  void OnClickButtonRotateScreen();

  // Actions at time 0 that rebuild the stage as it stands: its state, then each occupied slot and its mute.
  std::vector<LoopGameActionTrackingData> GetLoopStateActions() const;

  int AddedCharacterCounter() const { return addedCharacterCounter_; }

 private:
  // Every icon of the scene, inactive ones too, but those under "IconsAds".
  void CollectLoopCharacterIcons();
  // A scene character whose partner is a template gets a hidden copy of it beside itself, paired back.
  void CreateSwapCharacters();
  // The top bar in the safe area (its other children but the icons cleared), the landscape layout, the
  // icon list's view and the drag layer.
  void SetupGameUI();
  engine::Routine InitSlotsCor();
  engine::Routine ReplayCor();
  // Turns the screen for the loaded scene and lets it in a second later.
  void ReplayCorFinish();
  void ApplyHorrorState();
  void ApplySolo(LoopCharacterSlot* soloSlot);
  void SetAllIconsInteractable(bool interactable);
  void ShowInterstitial();
  static bool IsPreviewingRecorded();

  int addedCharacterCounter_ = 0;
  std::string sceneNameToLoad_;
  // Set while a stage state is being applied: the icons re-place their characters from within it, and a
  // horror switch among them must not start another one.
  bool applyingState_ = false;
};

}  // namespace tapline
