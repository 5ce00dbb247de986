#pragma once

namespace tapline {

// Hands the level controller what the floors above the catalogue do for it: entering and reloading the
// game scene, the played song's score, the week select's stage music and the advertised weeks' count.
void ConnectLevelController();

}  // namespace tapline
