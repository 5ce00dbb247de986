#pragma once

#include <string>

#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace tapline {

class LeaderboardItemController;
class SomethingWentWrong;
class SongLeaderboardController;

// A label of the ranking screens: on one line, shrunk down to half of `fontSize` where its box is small
// (a landscape screen, a long name); aligned to the left when asked.
engine::UiText* RankingLabel(engine::RectTransform* rect, const std::string& text, int fontSize,
                             bool left = false);
// A menu button whose label shrinks the same way.
engine::Button* RankingButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                              engine::Vector2 anchorMax, const std::string& label);

// A leaderboard row `width` × 150 as a hidden template under `parent`: the kit's panel (tinted green for
// the player's own row), rank, avatar, name and score.
LeaderboardItemController* MakeLeaderboardRowTemplate(engine::Transform* parent, float width);
// The leaderboard warning over the rect: its message and an OK that hides it; hidden.
SomethingWentWrong* ComposeLeaderboardWarning(engine::RectTransform* rect);
// The song leaderboard panel over `parent`, hidden until a song's board is asked for: the song's title,
// the list, the pinned own row (a tap on it jumps to the row) and a close button.
SongLeaderboardController* ComposeSongLeaderboardPanel(engine::Transform* parent);

}  // namespace tapline
