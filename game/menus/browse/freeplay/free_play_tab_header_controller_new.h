#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "game/catalogue/week_info.h"
#include "game/core/game_mode.h"
#include "game/menus/browse/freeplay/free_play_tab_header_new.h"

namespace tapline {

class FreePlayController;

// The tab strip of the free-play screen: ALL, NEW, Favorite, a separator, the mods pinned in the current
// game mode (in pin order), a separator, then every mod of the catalogue. A click selects the tab's list;
// the pin button pins or unpins the current mod tab; the search field narrows the list and reduces the
// strip to the mods of the found songs.
class FreePlayTabHeaderControllerNew : public engine::Component, public engine::ListDataSource {
 public:
  static constexpr int TAB_PLAYER_INFO = 1000;
  static constexpr int TAB_SEARCH = 1001;
  static constexpr int TAB_SEPARATE = 1002;
  static constexpr engine::Color kPinnedTint{71 / 255.0f, 1, 237 / 255.0f, 1};

  engine::Ref<FreePlayTabHeaderNew> tabPlayerInfoTemplate;
  engine::Ref<FreePlayTabHeaderNew> tabAllTemplate;
  engine::Ref<FreePlayTabHeaderNew> tabNewTemplate;
  engine::Ref<FreePlayTabHeaderNew> tabFavoriteTemplate;
  engine::Ref<FreePlayTabHeaderNew> tabHeaderTemplate;
  engine::Ref<FreePlayTabHeaderNew> tabSearchTemplate;
  engine::Ref<FreePlayTabHeaderNew> tabSeparateTemplate;
  engine::Ref<engine::RecyclingListView> scroller;
  engine::Ref<engine::UiImage> pinModButton;
  engine::Ref<engine::UiImage> pinModIcon;
  engine::Ref<engine::InputField> searchInputField;
  engine::Ref<engine::GameObject> searchButton;
  engine::Ref<engine::GameObject> closeSearchButton;
  engine::Ref<FreePlayController> freePlayController;
  std::vector<FreePlayTabHeaderDataPtr> allTabs;
  std::vector<FreePlayTabHeaderDataPtr> shownTabs;
  FreePlayTabHeaderDataPtr currentTab;
  bool isSearching = false;

  static void Describe(engine::TypeBuilder<FreePlayTabHeaderControllerNew>& type);

  void Start() override;
  void OnDisable() override;

  void LoadListTabHeader(int tab, const std::string& id);
  void BuildTabList(int tab, const std::string& id);
  void SetTabEnable(int tab, const std::string& id);
  void OnClickTabHeader(const FreePlayTabHeaderNew& cell);
  void OnClickPinModButton();
  void UpdatePinModButton(int tab, GameMode mode, const std::string& modId);
  void OpenSearchContainer();
  void CloseSearchContainer();
  void OnClickSearchButton();
  void OnSearchSongValueChanged();

  // The first catalogue week of each mod, in catalogue order; with `keep`, the first kept week.
  static std::vector<WeekInfo> GetListModInfo(const std::function<bool(const WeekInfo&)>& keep = {});
  // A mod whose first week is "week0" gets a tab only when at least two songs carry that week id.
  static bool IsLoneWeek0(const WeekInfo& mod);
  // A mod's stored pin order; a negative one is damaged data (logged) and reads as not pinned.
  static int PinOrder(GameMode mode, const std::string& modId);

  int CellCount() override { return static_cast<int>(shownTabs.size()); }
  float CellSize(int dataIndex) override;
  engine::ListCell* CellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

 private:
  GameMode Mode() const;
  FreePlayTabHeaderNew* TemplateOf(int type) const;
  void Reload(bool keepPosition = false);
};

}  // namespace tapline
