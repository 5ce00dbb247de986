#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/catalogue/song.h"
#include "game/menus/home/character_select_cell.h"

namespace tapline {

class CharacterSelect;

// Fills a plain container with stage cells instead of a recycling list: the default map, then one cell
// per catalogue song that offers its stage, one catalogue song per physics step.
class MapSelectListLoad : public engine::Component {
 public:
  engine::Ref<CharacterSelect> BGSelect;
  engine::Ref<CharacterSelectCell> cellTemplate;
  bool isStarted = false;

  static void Describe(engine::TypeBuilder<MapSelectListLoad>& type);

  void Start() override;
  void AddCell(const Song& song);

 private:
  engine::Routine LoadCells();
};

}  // namespace tapline
