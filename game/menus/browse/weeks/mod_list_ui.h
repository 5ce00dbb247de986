#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list_view.h"
#include "game/catalogue/week_info.h"

namespace tapline {

class WeekProgressionItem;

// The weeks of the catalogue grouped by mod, beside the week select: one row per mod, and opening a mod
// inserts its other weeks below its row. It shares the selected week with the week select screen: a touch on
// a row selects that week there, and a week shown there is selected, opened and scrolled to here. The
// selected week's cell is drawn larger, with its border and lines to the weeks that follow it. A search
// replaces the rows by the weeks of the matching songs. The rows are the list's own records; the
// catalogue's week list is never changed.
class ModListUI : public engine::Component, public engine::ListDataSource {
 public:
  static constexpr float kCellSize = 100;
  // Units of line per row between a week and the week it leads to.
  static constexpr float kLineLengthPerRow = 200;
  static constexpr float kScrollSeconds = 0.5f;
  // The selected row stands this many rows from the start of the view.
  static constexpr int kRowsBeforeSelected = 2;
  // Rows that fill the view at the end of the list.
  static constexpr int kRowsInView = 5;

  // The list started last; null once it is gone.
  inline static engine::Ref<ModListUI> ins;

  engine::Ref<WeekProgressionItem> weekItemTemplate;
  engine::Ref<engine::InputField> searchInputField;
  engine::Ref<engine::RecyclingListView> scroller;
  engine::Ref<engine::GameObject> requestSongButton;
  std::vector<WeekInfo> listWeekInfo;
  // A week number, not a row index.
  int selectedWeek = 0;
  // The lower-cased search text applied last.
  std::string lastSearchKey;
  // Rebuild the rows at the next enabling.
  bool needReloadData = false;

  static void Describe(engine::TypeBuilder<ModListUI>& type);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // One closed row per mod, in the order of each mod's first week.
  void LoadModList();
  // LoadModList, then the list from its start; nothing is selected or scrolled.
  void ReloadData();
  // Selects the week: opens or closes its mod, scrolls to it and tells the week select screen.
  void OnClickWeekItem(int week);
  // OnClickWeekItem unless the week is already the selected one.
  void OnSelectWeekItem(int week);
  // Selects the week and scrolls its row into view over `duration` seconds.
  void UpdateState(int currentWeek, float duration);
  void ScrollToWeek(int week, float duration) { UpdateState(week, duration); }
  void OnSearchValueChanged();
  void OnClickRequestSongButton();

  int CellCount() override { return static_cast<int>(listWeekInfo.size()); }
  float CellSize(int) override { return kCellSize; }
  engine::ListCell* CellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

  // The first row showing `week`; -1 when none.
  int FindRowOfWeek(int week) const;
  // The row the list jumps to so that `row` of `rowCount` rows stands third from the start.
  static int ScrollTargetRow(int row, int rowCount);

 private:
  // Inserts after `row` a week row for every catalogue week of its mod other than its own week.
  void InsertWeekRows(int row);
  // By value: the id may be a row's own, and the rows move.
  void CloseMod(std::string modId);
  // Lines from the cell at `row` to the rows of the weeks that follow it.
  void DrawNextWeekLines(WeekProgressionItem& cell, int row);
  void RefreshLines();
  void Reload(bool keepPlace);
};

}  // namespace tapline
