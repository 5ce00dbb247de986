#pragma once

#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "game/core/game_mode.h"
#include "game/menus/home/leaderboard_button_controller.h"
#include "game/menus/home/leaderboard_controller.h"

namespace tapline {

// The backdrops the mode buttons hand to the board's screen.
inline constexpr engine::Color kStoryBoardColor{0.2f, 0.1f, 0.28f, 1};
inline constexpr engine::Color kFreePlayBoardColor{0.06f, 0.14f, 0.26f, 1};

// The game-mode leaderboard screen over the whole of `parent` (a template's root without one): backdrop,
// title, back button, the list with its row template, and the warning panel.
LeaderboardController* ComposeLeaderboardScreen(engine::Transform* parent);

// The "Leaderboard" scene: the screen on a canvas of its own. Its back button also takes the player back
// to the mode select, on the sub-screen of the board's mode.
void ComposeLeaderboardScene();

// A trophy button over the rect of `parent` that opens the scene on `mode`'s board, tinted `color`.
LeaderboardButtonController* MakeLeaderboardButton(engine::Transform* parent, GameMode mode,
                                                   engine::Color color, engine::Vector2 anchorMin,
                                                   engine::Vector2 anchorMax);

// The component types of the screen.
void RegisterLeaderboardContent();

}  // namespace tapline
