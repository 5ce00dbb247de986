#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/core/do_trigger.h"

namespace tapline {

using TriggerList = std::vector<engine::Ref<DoTrigger>>;

// Fires every set entry in list order; an empty entry (never set, or destroyed) is passed over.
inline void FireTriggers(const TriggerList& triggers) {
  for (const engine::Ref<DoTrigger>& entry : triggers)
    if (DoTrigger* trigger = entry.Get()) trigger->Trigger();
}

}  // namespace tapline
