#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "game/menus/home/character_select_cell.h"
#include "game/ui/controls/tab_controller.h"

namespace tapline {

// The slot screen every item list is built on: one slot (named by its key `selectId`), a list of cells,
// a preview area, the name, description and price of the item shown, and the use, unlock-by-coin and
// unlock-by-ad (or event) buttons. The item in use is the preference slot key + "InUseCharacter"; an item
// is owned when PlayerDataStore::IsCharacterUnlocked(slot key, id) holds.
//
// The base carries the select, preview, unlock and use flow; which items are listed, how cells are made
// and searched and where a preview comes from are the overridable steps below, declared in their fixed
// order. In the base the list view has no cells: the cells are the cell objects under `tParentIcon`.
class MapData;

class CharacterSelect : public engine::Component, public engine::ListDataSource {
 public:
  static constexpr const char* CHARACTER_SELECT_ID_DV = "";
  static constexpr const char* CHARACTER_SELECT_ID_SK = "SK-";
  static constexpr const char* CHARACTER_SELECT_ID_OP = "OP-";
  static constexpr const char* CHARACTER_SELECT_ID_NOTE = "NOTE-";
  static constexpr const char* CHARACTER_SELECT_ID_COUNT_DOWN_START_GAME = "countdown-";
  static constexpr const char* CHARACTER_SELECT_ID_COMBO_TEXT = "combotext-";
  static constexpr const char* CHARACTER_SELECT_ID_COMBO_TEXT_EACH_TURN = "combotexteachturn-";
  static constexpr const char* CHARACTER_SELECT_ID_HEALTH_BAR = "healthbar-";
  static constexpr const char* CHARACTER_SELECT_ID_TOUCH_EFFECT = "toucheffect-";
  static constexpr const char* CHARACTER_SELECT_ID_MAP = "MAP-";
  static constexpr const char* CHARACTER_SELECT_ID_SONG = "SONG-";
  static constexpr int kPreviewBpm = 100;
  static constexpr float kTouchReplaySeconds = 1.5f;
  static constexpr int kPreviewSortingOrder = 1000;
  static constexpr engine::Vector3 kCountdownPreviewPosition{0, 1.5f, 0};
  static constexpr engine::Vector3 kComboPreviewPosition{0, 200, 0};
  static constexpr int kComboPreviewCount = 1234;
  static constexpr const char* kInUseSuffix = "InUseCharacter";

  // The developer's check of a character preview's template, run while the debug flag is on; the
  // composition root hands in the developer tools' one.
  inline static std::function<void(const engine::GameObject&)> checkCharacterTemplate;

  // Settings.
  std::string selectId;
  std::string prefabFolder = "chars";
  bool isResetPosition = true;
  bool isLoadAsync = true;
  float customScale = 1;
  std::vector<std::string> listSpriteDefault;
  engine::Ref<engine::Transform> tParentIcon;
  engine::Ref<engine::Transform> tCharacterShow;
  engine::Ref<engine::GameObject> gButtonUse;
  engine::Ref<engine::GameObject> gButtonUnlockAds;
  engine::Ref<engine::GameObject> gButtonUnlockCoin;
  engine::Ref<engine::GameObject> gButtonVoice;
  engine::Ref<engine::UiText> tCoinNumber;
  engine::Ref<engine::UiText> tName;
  engine::Ref<engine::UiText> tDescription;
  engine::Ref<engine::RecyclingListView> scroller;
  engine::Ref<engine::Slider> sliderBar;
  engine::Ref<CharacterSelectCell> cellView;
  engine::Ref<engine::InputField> searchInputField;
  engine::Ref<TabHeader> tabCharacter;
  std::vector<engine::Ref<engine::GameObject>> listDisable;
  engine::Ref<engine::GameObject> nextButton;
  engine::Ref<engine::UiText> guideText;
  engine::EventList<> onCharacterChange;
  engine::EventList<> onUnlockCharacter;

  // State.
  std::string selectedId;
  engine::Ref<CharacterSelectCell> currentCell;
  engine::Ref<CharacterSelectCell> usedCell;
  engine::Ref<CharacterSelectCell> lastCellSelected;
  bool isInitialized = false;
  // The cell of the item in use is still to be clicked and put in use by the first refresh that finds it.
  bool selectInUseOnRefresh = true;
  // Stay set after their routines end.
  engine::RoutineHandle detailRoutine;
  engine::RoutineHandle useRoutine;
  engine::Ref<engine::GameObject> previewObject;
  // The loaded template of the item put in use, where a subclass sets it; handed to the cache.
  engine::Ref<engine::GameObject> selectedObject;
  std::function<void()> onNextCallback;

  static void Describe(engine::TypeBuilder<CharacterSelect>& type);

  // The overridable steps, in their fixed order; the first three answer the list view.
  int CellCount() override;
  float CellSize(int dataIndex) override;
  engine::ListCell* CellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;
  virtual engine::Routine UseCharacter(engine::Ref<CharacterSelectCell> cell);
  virtual void Reset();
  virtual void InitializeList();
  // The last scene object it yields is the preview.
  virtual engine::Routine LoadPreviewObject(engine::Ref<CharacterSelectCell> cell);
  virtual int GetNumberOfCells();
  virtual void StartUseCharacter(CharacterSelectCell* cell);
  virtual void CompleteUnlock();
  virtual engine::Routine ShowCellDetail(engine::Ref<CharacterSelectCell> cell);
  // Shown: the guide line cleared, the first-open set-up unless done.
  void OnEnable() override;
  virtual void OnCellClick(CharacterSelectCell* cell);
  virtual void OnSearchValueChanged(const std::string& text);
  virtual engine::Routine ShowPreview(engine::Ref<CharacterSelectCell> cell);
  virtual engine::ListCell* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex);
  virtual void UpdateStateCell(CharacterSelectCell* cell);
  virtual void OnCellClickedAgain();
  virtual void OnPreviewUse();
  // Hidden: the preview area and the small loading indicator go.
  void OnDisable() override;
  virtual void SetupPreviewObject(engine::GameObject* object, CharacterSelectCell* cell);
  // The next button, the list's scroll position and the slider are tied together.
  void Start() override;
  virtual float GetCellViewSize(engine::RecyclingListView& list, int dataIndex);
  virtual void UpdateState();
  virtual engine::Routine RefreshAfterUnlock(engine::Ref<CharacterSelectCell> cell);

  void SelectDV();
  void SelectSK();
  void SelectOP();
  void Open();
  // A given callback replaces the one kept for the next button; a missing one keeps it.
  void Open(std::function<void()> next);
  void Close();
  void OnUnlockWithCoin();
  void OnPreviewUnlockWithAds();
  void OnSelectLastCell();
  void OnVerticalSlide(float value);
  void OnNextClick();
  void OnUnlockAdRewarded();

  // The id in use: the stored one, else the first default id.
  std::string InUseId() const;
  std::string InUseKey() const { return selectId + kInUseSuffix; }

 protected:
  // `size`, or the list's height where that is shorter.
  static float FitCell(const engine::RecyclingListView& list, float size);
  bool IsPlayerSlot() const { return selectId == CHARACTER_SELECT_ID_DV; }
  bool IsCompanionSlot() const { return selectId == CHARACTER_SELECT_ID_SK; }
  bool IsOpponentSlot() const { return selectId == CHARACTER_SELECT_ID_OP; }
  // A preview dances to its own 100 BPM clock.
  static void AttachPreviewBeat(engine::GameObject* object);
  // The cache slot of `selectId` gets `selectedObject`; kinds without a slot store nothing.
  void CacheSelectedObject();
  // The preload cache's slot of `selectId`; null for kinds without one.
  engine::Ref<engine::GameObject>* CacheSlot() const;
  // The recycling lists' first opening: the defaults owned and the item in use shown, with no refresh,
  // click or scroll; the in-use cell is clicked once its cell is first built.
  void InitializeRecycledList();
  // A recycled cell's marks; the first cell found in use becomes current and, once per screen, is clicked
  // and put in use.
  void UpdateRecycledCell(CharacterSelectCell& cell, bool owned, bool inUse);
  // The list view serves this screen's cells, which sit in its content; its data loaded anew.
  void AttachListView();
  // The unlock-by-ad, unlock-by-coin and use buttons after a use, from the cell's marks.
  void ShowButtonsAfterUse(const CharacterSelectCell& cell);
  // Fires `onCharacterChange` when `id` is not the id in use.
  void NotifyChangeFrom(const std::string& id);
  void TrackDesign(const std::string& action, const std::string& id) const;
  // A stage shown as a preview is shown without its singers.
  static void HideStageCharacters(MapData& map);

 private:
  void OnScrollRect();
  void ClearPreviewArea();
};

}  // namespace tapline
