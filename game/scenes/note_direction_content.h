#pragma once

#include "engine/core/transform.h"
#include "engine/math/color.h"

namespace tapline {

class SelectGameNoteDirection;

// The note-direction tabs of a song cell under `parent`, the lit tab dark behind its tinted label; the lock
// sits on the up tab.
SelectGameNoteDirection* MakeNoteDirection(engine::Transform* parent);

}  // namespace tapline
