/*
 * Records child names on a state, using a linear search to leave out repeats.
 */
#include "game/stage/atlas/timeline_object_state.h"

#include <algorithm>

namespace tapline {

void TimelineObjectState::AddChild(const std::string& child) {
  if (std::find(childNames.begin(), childNames.end(), child) == childNames.end()) childNames.push_back(child);
}

}  // namespace tapline
