#pragma once

#include <functional>

#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace tapline {

class LoopCharacter;

// The step every kind of slot takes when a character enters it. A character that already lives in the
// scene under a parent is moved in itself and marked `dontDestroy`; a template is copied. `release` takes
// the slot's present character out before that. The placed character is activated, named after the source,
// put under `slot` keeping its world position, given `localScale`, stood with its foot on `footPoint` and
// initialised. Returns the placed character.
LoopCharacter* PlaceLoopCharacter(LoopCharacter* source, engine::Transform* slot, engine::Vector3 localScale,
                                  engine::Vector3 footPoint, const std::function<void()>& release);

// Takes a character out of its slot: one that lives in the scene loses the slot's `offsetLayer` and is
// hidden, a copy is destroyed.
void ReleaseLoopCharacter(LoopCharacter* held, int offsetLayer);

}  // namespace tapline
