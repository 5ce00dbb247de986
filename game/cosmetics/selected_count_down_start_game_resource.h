#pragma once

#include "engine/routine/routine.h"

namespace tapline {

// The start-countdown item the player has in use. So far the built-in items only; the item collections and
// their downloads are not built.
class SelectedCountDownStartGameResource {
 public:
  static constexpr const char* kItemFolder = "countdowns/items/";

  // Nothing for the default item or an item that cannot be had (logged). Otherwise the built-in template
  // "countdowns/items/<id>", yielded as a LoadedObjectResult holding its root, which carries an IntroData.
  static engine::Routine GetCountDownStartGame();
};

}  // namespace tapline
