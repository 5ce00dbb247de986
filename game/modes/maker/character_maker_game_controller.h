#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/recycling_list_view.h"
#include "game/modes/maker/character_maker_data.h"
#include "game/modes/maker/character_part_data.h"
#include "game/ui/controls/tab_controller.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

class CharacterMakerController;
class CharacterPartItemRowUI;
class CharacterPartItemUI;
class ListCharacterMakerLoader;

// The maker's scene controller: the six part catalogues, the record being made, the main, making and
// result panels, the part list and the way into the scene's loop-mixing map with the made characters.
class CharacterMakerGameController : public SceneController, public engine::ListDataSource {
 public:
  static constexpr int TAB_HEAD = 0, TAB_EYES = 1, TAB_MOUTH = 2, TAB_BODY = 3, TAB_ACCESSORY = 4,
                       TAB_MUSIC = 5;
  static constexpr float kCellSize = 150;
  static constexpr int kAvatarSize = 256;
  static constexpr const char* kAvatarFolder = "avatars";
  // The builder of described characters, opened from the main panel.
  static constexpr const char* kBuilderScene = "CharacterBuilder";

  // Set when the screen object is created.
  inline static engine::Ref<CharacterMakerGameController> instance;

  engine::Ref<engine::RecyclingListView> scroller;
  engine::Ref<CharacterPartItemRowUI> characterPartItemRowTemplate;
  engine::Ref<TabHeader> tabHead, tabEyes, tabMouth, tabBody, tabAccessory, tabMusic;
  engine::Ref<engine::GameObject> iconHeadSelected, iconEyesSelected, iconMouthSelected, iconBodySelected,
      iconAccessorySelected, iconMusicSelected;
  engine::Ref<ListCharacterPartData> listHeads, listEyes, listMouths, listBodys, listAccessories, listMusics;
  engine::Ref<CharacterMakerController> characterMakerController;
  engine::Ref<engine::GameObject> mainUI, gameUI, resultUI;
  engine::Ref<ListCharacterMakerLoader> listCharacterMakerLoader;
  engine::Ref<engine::GameObject> mixBeatMap;
  std::vector<std::vector<const CharacterPartData*>> partRows;
  int currentTab = 0;
  CharacterMakerData characterMakerData;
  engine::Ref<engine::GameObject> btnMakeCharacter;
  engine::Ref<CharacterPartItemUI> currentSelectedCharacterPartItemUI;
  int adActionCount = 0;
  // Catalogues the scene built for this screen (the Refs above point into them); shared by copies.
  std::vector<std::shared_ptr<ListCharacterPartData>> ownedCatalogues;

  static void Describe(engine::TypeBuilder<CharacterMakerGameController>& type);

  void Awake() override;
  void Start() override;

  void OnSelectTab(int tab) { SelectTab(tab, false); }
  void SelectTab(int tab, bool force);
  void OnSelectCharacterPart(CharacterPartItemUI* cell);
  bool IsReadyToMake() const { return characterMakerData.IsComplete(); }
  // Writes the two avatars and appends the record; a failed capture or store is logged and adds nothing.
  void OnClickMakeCharacter();
  void OnClickMakeOneMoreCharacter();
  void OnClickMixBeat();
  void OnClickHomeButton();
  void OnClickBackButton();
  void OnClickBuilder();
  void CheckAndShowAds();
  std::vector<CharacterMakerData> GetListCharacterMakerData() const { return CharacterMakerStore::Load(); }
  engine::Status SaveListCharacterMakerData(const std::vector<CharacterMakerData>& list) const {
    return CharacterMakerStore::Save(list);
  }
  std::vector<std::vector<const CharacterPartData*>> SplitIntoRows(const ListCharacterPartData* parts) const;
  // The catalogue of a kind, or null.
  ListCharacterPartData* CatalogueOf(CharacterPartType type) const;

  // The part list's rows.
  int CellCount() override { return static_cast<int>(partRows.size()); }
  float CellSize(int /*dataIndex*/) override { return kCellSize; }
  engine::ListCell* CellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

 private:
  std::array<TabHeader*, 6> Tabs() const;
  std::array<engine::GameObject*, 6> Marks() const;
  void ShowPanels(bool main, bool making, bool result);
  void TryInterstitial();
  // The plain and darkened avatars of the figure; false (logged) when either is not written.
  bool WriteAvatars(CharacterMakerData& record);
};

}  // namespace tapline
