#pragma once

#include "engine/core/component_type.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/song.h"
#include "game/menus/home/character_select_cell.h"

namespace tapline {

// A cell of the stage list: a song whose stage the next plays use, shown by its opponent's icon and a
// label of singer and name.
class MapSelectCell : public CharacterSelectCell {
 public:
  static constexpr int kLabelHyphens = 11;

  engine::Ref<engine::UiText> text;

  static void Describe(engine::TypeBuilder<MapSelectCell>& type);

  void SetInfo(CharacterSelect* owner, const Song& song);
};

}  // namespace tapline
