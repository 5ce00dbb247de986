#pragma once

#include "engine/routine/routine.h"

namespace tapline {

// The touch-effect item the player has in use. So far the built-in items only; the item collections and
// their downloads are not built.
class SelectedTouchEffectResource {
 public:
  static constexpr const char* kItemFolder = "toucheffects/items/";

  // Nothing for the default item or an item that cannot be had (logged). Otherwise the built-in template
  // "toucheffects/items/<id>", yielded as a LoadedObjectResult holding its root, which carries a
  // TouchEffect.
  static engine::Routine GetCustomTouchEffect();
};

}  // namespace tapline
