#pragma once

#include "engine/routine/routine.h"

namespace tapline {

// The judgement-text item the player has in use. So far the built-in items only; the item collections and
// their downloads are not built.
class SelectedComboTextResource {
 public:
  static constexpr const char* kItemFolder = "combotexts/items/";

  // Nothing for the default item or an item that cannot be had (logged). Otherwise the built-in template
  // "combotexts/items/<id>", yielded as a LoadedObjectResult holding its root, which carries a
  // TextScoreBonusEffect.
  static engine::Routine GetCustomComboText();
};

}  // namespace tapline
