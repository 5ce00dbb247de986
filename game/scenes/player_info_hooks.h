#pragma once

namespace tapline {

// Hands the player profile what the floors above it do for it: the catalogue's icons and built-in songs,
// the player-information and leaderboard clients, the avatar picture download and the loading overlay.
void ConnectPlayerInfoController();

}  // namespace tapline
