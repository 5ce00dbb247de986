#pragma once

#include <string>

#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace tapline {

class ModeSelectController;

// A hidden panel over `parent` (the screen dimmed behind it) with a title and a Close button.
engine::RectTransform* ComposeClosablePanel(const std::string& name, engine::Transform* parent,
                                            engine::UiText** title);

// The mode select's two ranking screens as templates ("Prefabs/LeaderboardScreen",
// "Prefabs/PlayerPPRankingScreen"): full-screen panels with a title, their content and a close button.
void RegisterRankingScreensContent();

// The "Leaderboard" and "PP Ranking" buttons of the mode select's main view, under its sub-screens: side by
// side across the row between the anchors, each a label size's text.
void PlaceRankingButtons(ModeSelectController& modeSelect, engine::Transform* canvas, engine::Vector2 rowMin,
                         engine::Vector2 rowMax, int labelSize);

// Gives the mode select its ranking templates and a container for the screens as the last child of
// `canvas`, over everything it shows.
void PlaceRankingScreens(ModeSelectController& modeSelect, engine::Transform* canvas);

inline constexpr const char* kLeaderboardScreenPath = "Prefabs/LeaderboardScreen";
inline constexpr const char* kPlayerPPRankingScreenPath = "Prefabs/PlayerPPRankingScreen";

}  // namespace tapline
