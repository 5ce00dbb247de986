#pragma once

#include "engine/core/component_type.h"
#include "engine/ui/recycling_list_view.h"
#include "game/menus/browse/custom/map_select_cell.h"

namespace tapline {

// A list row that wraps one stage cell; a refresh of the row refreshes the cell's marks.
class MapSelectCellView : public engine::ListCell {
 public:
  engine::Ref<MapSelectCell> mapSelectCell;

  static void Describe(engine::TypeBuilder<MapSelectCellView>& type) {
    type.Field("mapSelectCell", &MapSelectCellView::mapSelectCell);
  }

  void RefreshCell() override {
    if (MapSelectCell* cell = mapSelectCell.Get()) cell->RefreshCell();
  }
};

}  // namespace tapline
