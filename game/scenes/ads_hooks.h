#pragma once

namespace tapline {

// Hands the ads what the floors above them do for them: the loading overlay, the game scene of the chosen
// song and the menu music.
void ConnectAds();

}  // namespace tapline
