#pragma once

namespace tapline {

// Makes the achievement records, the collection and the filters of this floor loadable from their asset
// files by "$type". Call once at start-up.
void RegisterAchievementTypes();

}  // namespace tapline
