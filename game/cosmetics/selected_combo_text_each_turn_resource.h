#pragma once

#include "engine/routine/routine.h"

namespace tapline {

// The per-turn combo item the player has in use. So far the built-in items only; the item collections
// and their downloads are not built.
class SelectedComboTextEachTurnResource {
 public:
  static constexpr const char* kItemFolder = "ComboTextEachTurns/items/";

  // Nothing for the default item or an item that cannot be had (logged). Otherwise the built-in template
  // "ComboTextEachTurns/items/<id>", yielded as a LoadedObjectResult holding its root, which carries a
  // ComboTextEffect.
  static engine::Routine GetCustomComboTextEachTurn();
};

}  // namespace tapline
