#pragma once

namespace tapline {

// Hands the ads what the floors above them do for them: the loading overlay, the game scene of the chosen
// song, the menu music and the ad-accumulate reward that holds a permitted interstitial back and counts it.
void ConnectAds();

}  // namespace tapline
