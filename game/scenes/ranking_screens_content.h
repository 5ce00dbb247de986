#pragma once

#include "engine/core/transform.h"

namespace tapline {

class ModeSelectController;

// The mode select's two ranking screens as templates ("Prefabs/LeaderboardScreen",
// "Prefabs/PlayerPPRankingScreen"): full-screen panels with a title, their content and a close button.
void RegisterRankingScreensContent();

// Gives the mode select its ranking templates, a container for the screens as the last child of `canvas`
// (over everything it shows), and the "Leaderboard" and "PP Ranking" buttons of its main view.
void PlaceRankingScreens(ModeSelectController& modeSelect, engine::Transform* canvas);

inline constexpr const char* kLeaderboardScreenPath = "Prefabs/LeaderboardScreen";
inline constexpr const char* kPlayerPPRankingScreenPath = "Prefabs/PlayerPPRankingScreen";

}  // namespace tapline
