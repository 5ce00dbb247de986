#pragma once

#include "engine/core/component_type.h"
#include "engine/ui/recycling_list_view.h"
#include "game/menus/browse/custom/song_select_cell.h"

namespace tapline {

// A list row that wraps one music cell; a refresh of the row refreshes the cell's marks (nothing before
// the cell has an owner).
class SongSelectCellView : public engine::ListCell {
 public:
  engine::Ref<SongSelectCell> songSelectCell;

  static void Describe(engine::TypeBuilder<SongSelectCellView>& type) {
    type.Field("songSelectCell", &SongSelectCellView::songSelectCell);
  }

  void RefreshCell() override {
    if (SongSelectCell* cell = songSelectCell.Get()) cell->RefreshCell();
  }
};

}  // namespace tapline
