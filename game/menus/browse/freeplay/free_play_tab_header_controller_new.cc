/*
 * Keeps the tab strip as shared records and serves them to a recycling list view as its data
 * source. BuildTabList fills allTabs from the catalogue and the stored pins; shownTabs is what the
 * view displays, either a copy of allTabs or the mod tabs of a search. Both lists point at the
 * same records, so an active flag set through one is seen through the other. The view's data index
 * is an index into shownTabs, so a change to that list must be followed by a reload. Clicks go to
 * the screen's SelectListSong, which answers a change of list with SetTabEnable.
 */
#include "game/menus/browse/freeplay/free_play_tab_header_controller_new.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/ui/scroll_rect.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_list_kind.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// The initialiser is positional, so the arguments must follow the field order of
// FreePlayTabHeaderData.
FreePlayTabHeaderDataPtr Record(int type, std::string text, int week, std::string modId,
                                engine::Ref<engine::Sprite> icon, bool active, bool isPinned) {
  return std::make_shared<FreePlayTabHeaderData>(
      FreePlayTabHeaderData{type, std::move(text), week, std::move(modId), icon, active, isPinned});
}

}  // namespace

void FreePlayTabHeaderControllerNew::Describe(engine::TypeBuilder<FreePlayTabHeaderControllerNew>& type) {
  type.Field("tabPlayerInfoTemplate", &FreePlayTabHeaderControllerNew::tabPlayerInfoTemplate)
      .Field("tabAllTemplate", &FreePlayTabHeaderControllerNew::tabAllTemplate)
      .Field("tabNewTemplate", &FreePlayTabHeaderControllerNew::tabNewTemplate)
      .Field("tabFavoriteTemplate", &FreePlayTabHeaderControllerNew::tabFavoriteTemplate)
      .Field("tabHeaderTemplate", &FreePlayTabHeaderControllerNew::tabHeaderTemplate)
      .Field("tabSearchTemplate", &FreePlayTabHeaderControllerNew::tabSearchTemplate)
      .Field("tabSeparateTemplate", &FreePlayTabHeaderControllerNew::tabSeparateTemplate)
      .Field("scroller", &FreePlayTabHeaderControllerNew::scroller)
      .Field("pinModButton", &FreePlayTabHeaderControllerNew::pinModButton)
      .Field("pinModIcon", &FreePlayTabHeaderControllerNew::pinModIcon)
      .Field("searchInputField", &FreePlayTabHeaderControllerNew::searchInputField)
      .Field("searchButton", &FreePlayTabHeaderControllerNew::searchButton)
      .Field("closeSearchButton", &FreePlayTabHeaderControllerNew::closeSearchButton)
      .Field("freePlayController", &FreePlayTabHeaderControllerNew::freePlayController)
      .Operation("OnClickPinModButton", &FreePlayTabHeaderControllerNew::OnClickPinModButton)
      .Operation("OpenSearchContainer", &FreePlayTabHeaderControllerNew::OpenSearchContainer)
      .Operation("CloseSearchContainer", &FreePlayTabHeaderControllerNew::CloseSearchContainer)
      .Operation("OnClickSearchButton", &FreePlayTabHeaderControllerNew::OnClickSearchButton)
      .Operation("OnSearchSongValueChanged", &FreePlayTabHeaderControllerNew::OnSearchSongValueChanged);
}

// Pins are stored per mode; without a screen the strip works with those of FreePlay.
GameMode FreePlayTabHeaderControllerNew::Mode() const {
  const FreePlayController* screen = freePlayController.Get();
  return screen ? screen->gameMode : GameMode::FreePlay;
}

// The result is never below 0, which lets OnClickPinModButton treat any value other than 0 as
// pinned.
int FreePlayTabHeaderControllerNew::PinOrder(GameMode mode, const std::string& modId) {
  const int order = PlayerDataStore::GetModPinStatus(mode, modId);
  if (order < 0) {
    engine::Log::Error("Mod " + modId + " has the pin order " + std::to_string(order) +
                       "; it counts as not pinned");
    return 0;
  }
  return order;
}

std::vector<WeekInfo> FreePlayTabHeaderControllerNew::GetListModInfo(
    const std::function<bool(const WeekInfo&)>& keep) {
  std::vector<WeekInfo> mods;
  const LevelController* level = LevelController::ins.Get();
  if (!level) return mods;
  std::unordered_set<std::string> seen;
  for (const WeekInfo& week : level->weeksInfo) {
    // `keep` is tested before the mod is marked as seen. If a mod's first week is rejected and its
    // second accepted, the second stands for the mod; with the tests swapped, the mod would be
    // lost.
    if ((keep && !keep(week)) || !seen.insert(week.modId).second) continue;
    // Only these fields are carried over; the rest of the entry keeps the defaults of WeekInfo.
    WeekInfo mod;
    mod.week = week.week;
    mod.weekId = week.weekId;
    mod.weekName = week.weekName;
    mod.modId = week.modId;
    mod.modName = week.modName;
    mod.iconOP = week.iconOP;
    mod.canExpand = false;
    mod.isExpand = false;
    mod.isMainWeek = true;
    mods.push_back(mod);
  }
  return mods;
}

bool FreePlayTabHeaderControllerNew::IsLoneWeek0(const WeekInfo& mod) {
  if (mod.weekId != "week0") return false;
  const LevelController* level = LevelController::ins.Get();
  // One song makes the mod lone, two give it a tab. Without a LevelController it counts as lone.
  return !level || level->GetWeekSong(std::string_view(mod.weekId)).size() < 2;
}

void FreePlayTabHeaderControllerNew::LoadListTabHeader(int tab, const std::string& id) {
  // The records must be in place before the view reloads, because it then asks this object for
  // counts, sizes and cells. Setting the data source here is also what lets Reload take effect
  // later.
  BuildTabList(tab, id);
  if (engine::RecyclingListView* view = scroller.Get()) {
    view->SetDataSource(this);
    view->ReloadData();
  }
}

// With mods A and B, both with icons and neither a lone "week0", and only A pinned, the result has
// eight records: ALL, NEW, Favorite, separator, A, separator, A, B. A pinned mod thus appears
// twice, and isPinned tells its two records apart.
void FreePlayTabHeaderControllerNew::BuildTabList(int tab, const std::string& id) {
  const GameMode mode = Mode();
  allTabs.clear();
  allTabs.push_back(Record(SongListKind::ALL_SONGS, "ALL", 0, "", {}, tab == SongListKind::ALL_SONGS, false));
  allTabs.push_back(
      Record(SongListKind::NEWS_SONGS, "NEW", 0, "", {}, tab == SongListKind::NEWS_SONGS, false));
  allTabs.push_back(Record(SongListKind::FAVOURITE_SONGS, "Favorite", 0, "", {},
                           tab == SongListKind::FAVOURITE_SONGS, false));
  allTabs.push_back(Record(TAB_SEPARATE, "Separate", 0, "", {}, false, false));

  const std::vector<WeekInfo> mods = GetListModInfo();
  // Holds pointers into `mods`, which must therefore stay unchanged until the pinned records are
  // made.
  std::vector<std::pair<int, const WeekInfo*>> pinned;
  for (const WeekInfo& mod : mods)
    if (const int order = PinOrder(mode, mod.modId); order > 0) pinned.emplace_back(order, &mod);
  // Sorted by order alone; being stable, the sort leaves mods with equal orders in catalogue
  // order.
  std::stable_sort(pinned.begin(), pinned.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // The pinned copy starts unmarked, so after a build the current tab of a pinned mod is its
  // record in the group below.
  for (const auto& [order, mod] : pinned)
    allTabs.push_back(
        Record(SongListKind::MOD_SONGS, mod->weekName, mod->week, mod->modId, mod->iconOP, false, true));
  allTabs.push_back(Record(TAB_SEPARATE, "Separate", 0, "", {}, false, false));

  for (const WeekInfo& mod : mods) {
    // These two tests apply to the catalogue group only; the pinned group above is filled without
    // them.
    if (IsLoneWeek0(mod) || !mod.iconOP) continue;
    allTabs.push_back(Record(SongListKind::MOD_SONGS, mod.weekName, mod.week, mod.modId, mod.iconOP,
                             tab == SongListKind::MOD_SONGS && mod.modId == id, false));
  }
  // Stays null when no record matches, for instance when the remembered mod is not in the
  // catalogue; UpdatePinModButton then hides the button.
  currentTab.reset();
  for (const FreePlayTabHeaderDataPtr& record : allTabs)
    if (record->active) {
      currentTab = record;
      break;
    }
  shownTabs = allTabs;
}

void FreePlayTabHeaderControllerNew::SetTabEnable(int tab, const std::string& id) {
  currentTab.reset();
  for (const FreePlayTabHeaderDataPtr& record : shownTabs) {
    // Both records of a pinned mod match and are marked; the first of them, in the pinned group,
    // becomes the current tab.
    record->active = record->type == tab && record->modId == id;
    if (record->active && !currentTab) currentTab = record;
  }
  // Only flags have changed, not the rows, so refreshing the cells in use is enough.
  if (engine::RecyclingListView* view = scroller.Get()) view->RefreshActiveCells();
  UpdatePinModButton(tab, Mode(), currentTab ? currentTab->modId : "");
}

void FreePlayTabHeaderControllerNew::UpdatePinModButton(int tab, GameMode mode, const std::string& modId) {
  engine::UiImage* button = pinModButton.Get();
  if (!button) return;
  // Without a current tab there is nothing to pin.
  if (tab != SongListKind::MOD_SONGS || !currentTab) {
    button->GetGameObject()->SetActive(false);
    return;
  }
  // The tint is read from the store, so a new pin order must be written before this method is
  // called.
  const engine::Color tint = PinOrder(mode, modId) > 0 ? kPinnedTint : engine::Color::White();
  button->SetColor(tint);
  if (engine::UiImage* icon = pinModIcon.Get()) icon->SetColor(tint);
  button->GetGameObject()->SetActive(true);
}

void FreePlayTabHeaderControllerNew::OnClickPinModButton() {
  if (!currentTab) return;
  const GameMode mode = Mode();
  // Shares ownership, so the record stays valid below even if it is the pinned copy that erase_if
  // removes.
  const FreePlayTabHeaderDataPtr tab = currentTab;
  const std::string modId = tab->modId;
  if (PinOrder(mode, modId) != 0) {
    PlayerDataStore::SetModPinStatus(mode, modId, 0);
    // Only the pinned copy goes; the mod's record in the catalogue group has isPinned false and
    // stays.
    std::erase_if(allTabs, [&](const FreePlayTabHeaderDataPtr& record) {
      return record->modId == modId && record->isPinned;
    });
  } else {
    // The counter rises with each pin and unpinning does not lower it, so a new pin sorts last.
    // After 4 comes 5; unpinning that mod and pinning it again gives 6. A negative stored counter
    // starts again at 1.
    const int order = std::max(0, PlayerDataStore::GetModPinnedIndex(mode)) + 1;
    PlayerDataStore::SetModPinnedIndex(mode, order);
    PlayerDataStore::SetModPinStatus(mode, modId, order);
    auto lastSeparator =
        std::find_if(allTabs.rbegin(), allTabs.rend(),
                     [](const FreePlayTabHeaderDataPtr& record) { return record->type == TAB_SEPARATE; });
    // base() of a reverse iterator points one past its element, so prev gives the separator
    // itself. In ALL, NEW, Favorite, separator, A, separator, A, B the last separator is at index
    // 5, and inserting there puts the new pin right after the pinned A, matching its highest
    // order.
    const auto at = lastSeparator == allTabs.rend() ? allTabs.end() : std::prev(lastSeparator.base());
    allTabs.insert(at, Record(SongListKind::MOD_SONGS, "", tab->week, modId, tab->icon, true, true));
  }
  shownTabs = allTabs;
  UpdatePinModButton(tab->type, mode, modId);
  Reload(true);
}

void FreePlayTabHeaderControllerNew::OnClickTabHeader(const FreePlayTabHeaderNew& cell) {
  // Copied, because the reload below may give the recycled cell another record while `cell` is
  // only a reference to it.
  const FreePlayTabHeaderDataPtr record = cell.data;
  if (!record) return;
  if (isSearching) {
    isSearching = false;
    // Cleared without a notification, so the change does not run OnSearchSongValueChanged in the
    // middle of this click.
    if (engine::InputField* field = searchInputField.Get()) field->SetTextWithoutNotify("");
    shownTabs = allTabs;
    Reload();
    int index = -1;
    for (size_t i = 0; i < shownTabs.size(); ++i)
      if (shownTabs[i]->week == record->week) {
        index = static_cast<int>(i);
        break;
      }
    // Aims two rows before the tab, so that it does not land at the very edge: index 9 jumps to 7,
    // while index 1, or -1 for no match, is raised to 0.
    index = std::clamp(index - 2, 0, static_cast<int>(shownTabs.size()));
    if (engine::RecyclingListView* view = scroller.Get()) view->JumpToDataIndex(index);
    CloseSearchContainer();
  }
  if (FreePlayController* screen = freePlayController.Get())
    screen->SelectListSong(record->type, false, record->modId, 0);
}

void FreePlayTabHeaderControllerNew::OnSearchSongValueChanged() {
  const FreePlayController* screen = freePlayController.Get();
  ListSongController* list = screen ? screen->listSongController.Get() : nullptr;
  const std::string text = searchInputField ? searchInputField->Text() : "";
  // The search must run first, since the set of mods below is read from the listSongs it leaves
  // behind.
  if (list) list->OnSearchSong(text);
  if (text.empty() || !list) {
    shownTabs = allTabs;
    isSearching = false;
  } else {
    std::unordered_set<std::string> mods;
    for (const SongPtr& song : list->listSongs) mods.insert(song->ModOrWeekId());
    shownTabs.clear();
    // Filters allTabs rather than the previous shownTabs, so a shorter search text can bring tabs
    // back. Both records of a pinned mod pass, while the separators and the ALL, NEW and Favorite
    // tabs do not.
    for (const FreePlayTabHeaderDataPtr& record : allTabs)
      if (record->type == SongListKind::MOD_SONGS && mods.contains(record->modId))
        shownTabs.push_back(record);
    isSearching = true;
  }
  Reload();
}

void FreePlayTabHeaderControllerNew::OpenSearchContainer() {
  if (engine::InputField* field = searchInputField.Get()) {
    field->GetGameObject()->SetActive(true);
    field->ActivateInputField();
  }
  if (engine::GameObject* button = searchButton.Get()) button->SetActive(false);
  if (engine::GameObject* button = closeSearchButton.Get()) button->SetActive(true);
}

// Swaps the controls only. shownTabs and isSearching are left alone, so OnDisable and
// OnClickTabHeader restore those themselves before calling it.
void FreePlayTabHeaderControllerNew::CloseSearchContainer() {
  if (engine::InputField* field = searchInputField.Get()) field->GetGameObject()->SetActive(false);
  if (engine::GameObject* button = searchButton.Get()) button->SetActive(true);
  if (engine::GameObject* button = closeSearchButton.Get()) button->SetActive(false);
}

// Moves the strip only; it neither opens the search field nor starts a search.
void FreePlayTabHeaderControllerNew::OnClickSearchButton() {
  if (engine::RecyclingListView* view = scroller.Get()) view->SetNormalizedScrollPosition(1);
}

void FreePlayTabHeaderControllerNew::Start() {
  // The strip's list wakes with the screen, after the screen's first showing handed it the tabs.
  Reload(true);
}

// Drops the search filter, so the strip holds all its tabs when it is shown again.
void FreePlayTabHeaderControllerNew::OnDisable() {
  shownTabs = allTabs;
  isSearching = false;
  CloseSearchContainer();
  Reload();
}

void FreePlayTabHeaderControllerNew::Reload(bool keepPosition) {
  // Does nothing until LoadListTabHeader has made this object the view's data source, so Start and
  // OnDisable may call it earlier.
  if (engine::RecyclingListView* view = scroller.Get(); view && view->DataSource() == this)
    view->ReloadData(keepPosition);
}

// Sizes by tab kind: the eight-record strip described at BuildTabList takes six tabs of 100 and
// two separators of 10, 620 before any spacing. An index outside shownTabs makes at() throw.
float FreePlayTabHeaderControllerNew::CellSize(int dataIndex) {
  switch (shownTabs.at(static_cast<size_t>(dataIndex))->type) {
    case SongListKind::ALL_SONGS:
    case SongListKind::FAVOURITE_SONGS:
    case SongListKind::NEWS_SONGS:
    case SongListKind::MOD_SONGS:
      return 100;
    case TAB_PLAYER_INFO:
      return 280;
    case TAB_SEARCH:
      return 500;
    case TAB_SEPARATE:
      return 10;
    default:
      return 120;
  }
}

FreePlayTabHeaderNew* FreePlayTabHeaderControllerNew::TemplateOf(int type) const {
  switch (type) {
    case SongListKind::ALL_SONGS:
      return tabAllTemplate.Get();
    case SongListKind::FAVOURITE_SONGS:
      return tabFavoriteTemplate.Get();
    case SongListKind::NEWS_SONGS:
      return tabNewTemplate.Get();
    case TAB_PLAYER_INFO:
      return tabPlayerInfoTemplate.Get();
    case TAB_SEARCH:
      return tabSearchTemplate.Get();
    case TAB_SEPARATE:
      return tabSeparateTemplate.Get();
    // Mod tabs arrive here too, having no case of their own, although CellSize lists them
    // explicitly.
    default:
      return tabHeaderTemplate.Get();
  }
}

engine::ListCell* FreePlayTabHeaderControllerNew::CellView(engine::RecyclingListView& list, int dataIndex,
                                                           int /*cellIndex*/) {
  const FreePlayTabHeaderDataPtr& record = shownTabs.at(static_cast<size_t>(dataIndex));
  FreePlayTabHeaderNew* cellTemplate = TemplateOf(record->type);
  if (!cellTemplate) {
    engine::Log::Error("Tab strip: no template for tab kind " + std::to_string(record->type));
    return nullptr;
  }
  FreePlayTabHeaderNew* cell = list.GetCell(cellTemplate);
  // A cell from the list may have shown another tab before, so it is filled on each request. The
  // strip passes itself along with the record that OnClickTabHeader later reads from the cell.
  if (cell) cell->SetInfo(this, record);
  return cell;
}

}  // namespace tapline
