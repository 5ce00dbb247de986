#pragma once

namespace tapline {

// Hands the ads what the floors above them do for them: the loading overlay, the game scene of the chosen
// song, the menu music, the ad-accumulate reward that holds a permitted interstitial back and counts it, the
// running song and the shared dialog for the banner-click reward, and the grants of rewarded ads cut off by
// a kill.
void ConnectAds();

}  // namespace tapline
