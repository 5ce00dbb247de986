/*
 * Keeps a flat vector of row records that the recycling list draws from, and edits that vector
 * when a mod is opened or closed or a search is typed. Each edit is followed by a reload of the
 * list, and only then by scrolling, because row numbers shift as rows come and go. The selected
 * week is kept as a week number for the same reason. Selection runs both ways between this list
 * and WeekSelect, and each side ignores a week it already has, which is what stops the two from
 * calling each other endlessly.
 */
#include "game/menus/browse/weeks/mod_list_ui.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "engine/text/text_case.h"
#include "engine/tween/ease.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/browse/weeks/week_select.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/toasts/translated_toast.h"
#include "game/ui/weeks/week_progression_item.h"

namespace tapline {
namespace {

void HidePopup() {
  if (CommonPopup* popup = CommonPopup::ins()) popup->Hide();
}

// A new row of a catalogue week: its number, ids and icon; a new record can expand.
WeekInfo RowOfWeek(const WeekInfo& week) {
  WeekInfo row;
  row.week = week.week;
  row.weekId = week.weekId;
  row.modId = week.modId;
  row.iconOP = week.iconOP;
  return row;
}

// The row stands for the whole mod but carries the number of the week it was built from, so
// touching it selects that week. isMainWeek is what lets the row survive CloseMod.
WeekInfo ModRow(const WeekInfo& week) {
  WeekInfo row = RowOfWeek(week);
  row.weekName = week.weekName;
  row.modName = week.modName;
  row.isMainWeek = true;
  return row;
}

// Shown below its open mod row, without a name.
WeekInfo WeekRow(const WeekInfo& week) {
  WeekInfo row = RowOfWeek(week);
  // Marked as expanded from the start, so a touch selects the week instead of trying to open the
  // mod a second time.
  row.isExpand = true;
  return row;
}

WeekInfo SearchRow(const Song& song) {
  WeekInfo row;
  row.week = song.week;
  row.weekId = song.weekId;
  row.modId = song.modId;
  row.iconOP = song.opCharacterIcon;
  row.weekName = song.singer;
  row.modName = song.modName;
  // A search result neither opens nor closes its mod; touching it only selects the week.
  row.canExpand = false;
  row.isMainWeek = true;
  return row;
}

// The key must already be lower-cased, since only the song's texts are converted here. An empty
// key would match nearly every song, so OnSearchValueChanged handles that case before calling.
bool Matches(const Song& song, const std::string& key) {
  for (const std::string* text : {&song.songName, &song.singer, &song.id, &song.modName, &song.modId})
    if (!text->empty() && engine::TextCase::ToLower(*text).find(key) != std::string::npos) return true;
  return false;
}

}  // namespace

void ModListUI::Describe(engine::TypeBuilder<ModListUI>& type) {
  type.Field("weekItemTemplate", &ModListUI::weekItemTemplate)
      .Field("searchInputField", &ModListUI::searchInputField)
      .Field("scroller", &ModListUI::scroller)
      .Field("requestSongButton", &ModListUI::requestSongButton)
      .Operation("OnSearchValueChanged", &ModListUI::OnSearchValueChanged)
      .Operation("OnClickRequestSongButton", &ModListUI::OnClickRequestSongButton)
      .Operation<int>("OnClickWeekItem", &ModListUI::OnClickWeekItem);
}

void ModListUI::Start() {
  ins = this;
  // The handler is shared by the week items and looks the list up through ins at each touch, so it
  // does nothing once the list is gone instead of using a dead pointer.
  WeekProgressionItem::onClickWeek = [](int week) {
    if (ModListUI* mods = ins.Get()) mods->OnClickWeekItem(week);
  };
  // The rows are built before the list gets its data source, so its first questions about count
  // and cells already have answers.
  LoadModList();
  const LevelController* level = LevelController::ins.Get();
  selectedWeek = level ? std::clamp(level->currentWeek, 0, level->GetMaxWeek()) : 0;
  if (engine::RecyclingListView* list = scroller.Get()) list->SetDataSource(this);
  // LoadModList leaves every mod closed; this call opens the mod of the current week, scrolls to
  // it and passes the week on to WeekSelect.
  OnClickWeekItem(selectedWeek);
}

void ModListUI::OnEnable() {
  if (!needReloadData) return;
  ReloadData();
  // The rebuild closed every mod, so the selected week is clicked again to bring its mod open.
  OnClickWeekItem(selectedWeek);
  // Rebuilt once; the next enabling keeps the rows unless something marks them stale again.
  needReloadData = false;
}

void ModListUI::OnDisable() {
  if (lastSearchKey.empty()) return;
  // Cleared before the field is emptied: should the field report that change, OnSearchValueChanged
  // finds the same key and returns. The rows still show the search results, hence the mark for a
  // rebuild at the next enabling.
  lastSearchKey.clear();
  if (engine::InputField* field = searchInputField.Get()) field->SetText("");
  needReloadData = true;
  if (engine::GameObject* button = requestSongButton.Get()) button->SetActive(false);
}

void ModListUI::OnDestroy() {
  // Another list may have started since and taken over ins; its reference must not be cleared.
  if (ins.Get() == this) ins.Reset();
}

void ModListUI::LoadModList() {
  listWeekInfo.clear();
  const LevelController* level = LevelController::ins.Get();
  if (!level) return;
  std::unordered_set<std::string> mods;
  for (const WeekInfo& week : level->weeksInfo)
    if (mods.insert(week.modId).second) listWeekInfo.push_back(ModRow(week));
}

void ModListUI::ReloadData() {
  LoadModList();
  Reload(false);
}

void ModListUI::Reload(bool keepPlace) {
  engine::RecyclingListView* list = scroller.Get();
  // Until Start has made this object the data source, the list has nothing of ours to reload.
  if (list && list->DataSource() == this) list->ReloadData(keepPlace);
}

int ModListUI::FindRowOfWeek(int week) const {
  for (size_t i = 0; i < listWeekInfo.size(); ++i)
    if (listWeekInfo[i].week == week) return static_cast<int>(i);
  return -1;
}

int ModListUI::ScrollTargetRow(int row, int rowCount) {
  // With 20 rows, row 6 gives a target of 4, leaving two rows before it. Row 19 would give 17 but
  // is held at 15, so the last five rows fill the view. Row 1 would give -1 and becomes 0, as does
  // any row of a list shorter than five.
  return std::max(std::min(row - kRowsBeforeSelected, std::max(rowCount - kRowsInView, 0)), 0);
}

void ModListUI::InsertWeekRows(int row) {
  const LevelController* level = LevelController::ins.Get();
  if (!level) return;
  const std::string modId = listWeekInfo[row].modId;
  const std::string ownWeekId = listWeekInfo[row].weekId;
  std::vector<WeekInfo> inserted;
  for (const WeekInfo& week : level->weeksInfo)
    if (week.modId == modId && week.weekId != ownWeekId) inserted.push_back(WeekRow(week));
  // The new rows keep the catalogue's order. A mod with weeks 4, 5 and 6 whose row is at index 2
  // gets weeks 5 and 6 at indices 3 and 4. The insertion can move the vector's storage, so callers
  // must not use a reference to a row after this call.
  listWeekInfo.insert(listWeekInfo.begin() + row + 1, inserted.begin(), inserted.end());
}

void ModListUI::CloseMod(std::string modId) {
  // Only the week rows go; the mod's own row stays and is marked closed below, so the next touch
  // can open it again.
  std::erase_if(listWeekInfo, [&](const WeekInfo& row) { return row.modId == modId && !row.isMainWeek; });
  for (WeekInfo& row : listWeekInfo)
    if (row.modId == modId) row.isExpand = false;
}

// For a closed mod with weeks 4, 5 and 6, touching 4 opens it and touching 5 then merely selects
// 5. Touching 4 again selects it and leaves the mod open; one more touch on 4, now the selected
// week, closes it. Touching a selected week row closes the mod too, and that row disappears.
void ModListUI::OnClickWeekItem(int week) {
  if (const int row = FindRowOfWeek(week); row >= 0) {
    WeekInfo& shown = listWeekInfo[row];
    if (shown.canExpand && !shown.isExpand) {
      // Set before the insertion, which may leave this reference dangling.
      shown.isExpand = true;
      InsertWeekRows(row);
    } else if (shown.canExpand && shown.isExpand && week == selectedWeek) {
      CloseMod(shown.modId);
    }
    selectedWeek = week;
    Reload(true);
  } else {
    const LevelController* level = LevelController::ins.Get();
    const WeekInfo* catalogueWeek = nullptr;
    if (level)
      for (const WeekInfo& candidate : level->weeksInfo)
        if (candidate.week == week) {
          catalogueWeek = &candidate;
          break;
        }
    selectedWeek = week;
    // The week has no row, for instance week 6 of a closed mod. The mod is opened so that the row
    // exists before UpdateState looks for it. A week missing from the catalogue only becomes the
    // selected number.
    if (catalogueWeek) {
      for (size_t i = 0; i < listWeekInfo.size(); ++i)
        if (listWeekInfo[i].modId == catalogueWeek->modId) {
          listWeekInfo[i].isExpand = true;
          InsertWeekRows(static_cast<int>(i));
          break;
        }
      Reload(false);
    } else {
      Reload(true);
    }
  }
  // The row is looked up afresh here, so this has to follow the changes and the reload above.
  UpdateState(week, kScrollSeconds);
  // Comes last: WeekSelect may call back through OnSelectWeekItem, which returns at once because
  // selectedWeek already holds this week.
  if (WeekSelect* weeks = WeekSelect::ins.Get()) weeks->SelectWeek(week);
}

void ModListUI::OnSelectWeekItem(int week) {
  if (week != selectedWeek) OnClickWeekItem(week);
}

void ModListUI::UpdateState(int currentWeek, float duration) {
  selectedWeek = currentWeek;
  const int row = FindRowOfWeek(currentWeek);
  // The week may have no row, for example after its mod was closed; it stays selected, but there
  // is nothing to scroll to.
  if (row < 0) return;
  if (engine::RecyclingListView* list = scroller.Get())
    list->JumpToDataIndex(ScrollTargetRow(row, CellCount()), 0, 0, true, engine::Ease::OutBack, duration);
  RefreshLines();
}

engine::ListCell* ModListUI::CellView(engine::RecyclingListView& list, int dataIndex, int) {
  WeekProgressionItem* cell = list.GetCell(weekItemTemplate.Get());
  if (!cell) return nullptr;
  const WeekInfo& row = listWeekInfo[dataIndex];
  const LevelController* level = LevelController::ins.Get();
  // Without a level controller the cell is drawn as a locked week of story mode.
  const GameMode mode = level ? level->gameMode : GameMode::StoryMode;
  cell->SetInfo(row, level && level->IsWeekUnlocked(mode, row.week),
                PlayerDataStore::IsWeekComplete(mode, row.weekId));
  const bool selected = row.week == selectedWeek;
  // Cells are recycled and may have shown the selected week before, so scale, mark and lines are
  // set in both cases, not only for the selected row.
  cell->SetScale(selected ? WeekProgressionItem::kSelectedScale : 1);
  cell->SetWeekSelected(selected);
  if (selected)
    DrawNextWeekLines(*cell, dataIndex);
  else
    cell->DisableAllLine();
  return cell;
}

void ModListUI::DrawNextWeekLines(WeekProgressionItem& cell, int row) {
  const LevelController* level = LevelController::ins.Get();
  if (!level) return;
  const auto relation = std::find_if(level->listWeekRelationships.begin(), level->listWeekRelationships.end(),
                                     [&](const WeekRelationship& r) { return r.weekId == cell.weekId; });
  if (relation == level->listWeekRelationships.end()) return;
  int lineIndex = -1;
  for (const std::string& nextId : relation->nextWeeksId) {
    const auto next = std::find_if(listWeekInfo.begin(), listWeekInfo.end(),
                                   [&](const WeekInfo& r) { return r.weekId == nextId; });
    // A following week without a row, such as one inside a closed mod, gets no line.
    if (next == listWeekInfo.end()) continue;
    // Counted in rows, above or below alike. From row 2 to row 4 the distance is 2, giving a line
    // of 400 units on path 1; a neighbouring row gives 200 units on path 0.
    const int distance = std::abs(static_cast<int>(next - listWeekInfo.begin()) - row);
    // The first week found fixes the path of every line of the cell.
    if (lineIndex < 0) lineIndex = distance > 1 ? 1 : 0;
    cell.DrawLine(kLineLengthPerRow * static_cast<float>(distance), lineIndex,
                  level->IsWeekUnlocked(level->gameMode, next->week));
  }
}

// Touches only the cells now on screen; the others get their lines from CellView when they come
// into view.
void ModListUI::RefreshLines() {
  const engine::RecyclingListView* list = scroller.Get();
  if (!list) return;
  for (engine::ListCell* shown : list->ActiveCells()) {
    auto* cell = dynamic_cast<WeekProgressionItem*>(shown);
    if (!cell) continue;
    cell->DisableAllLine();
    if (cell->week == selectedWeek) DrawNextWeekLines(*cell, cell->DataIndex());
  }
}

void ModListUI::OnSearchValueChanged() {
  const std::string key = engine::TextCase::ToLower(searchInputField ? searchInputField->Text() : "");
  if (key == lastSearchKey) return;
  lastSearchKey = key;
  if (key.empty()) {
    LoadModList();
  } else {
    listWeekInfo.clear();
    std::unordered_set<std::string> weeks;
    if (const LevelController* level = LevelController::ins.Get())
      for (const SongPtr& song : level->listSong)
        if (Matches(*song, key) && weeks.insert(song->weekId).second)
          listWeekInfo.push_back(SearchRow(*song));
    // Songs come in the order of the song list, so the rows are sorted by week number.
    std::stable_sort(listWeekInfo.begin(), listWeekInfo.end(),
                     [](const WeekInfo& a, const WeekInfo& b) { return a.week < b.week; });
  }
  // The offer to request a song appears only when no row is left to show.
  if (engine::GameObject* button = requestSongButton.Get()) button->SetActive(listWeekInfo.empty());
  Reload(false);
}

void ModListUI::OnClickRequestSongButton() {
  CommonPopup* popup = CommonPopup::ins();
  if (!popup) return;
  popup->Show(
      "",
      TranslatedToast::Translate(
          "Please rate 5 star and add your mod name in review. We will try to add as soon as possible!"),
      TranslatedToast::Translate("Yes"),
      [] {
        // Failure to open the page is only logged; the popup closes either way.
        if (engine::Status opened = engine::Services::Urls().Open(GameConfig::GAME_URL()); !opened)
          engine::Log::Warning("Store page not opened: " + opened.ErrorMessage());
        HidePopup();
      },
      TranslatedToast::Translate("No"), HidePopup, true);
}

}  // namespace tapline
