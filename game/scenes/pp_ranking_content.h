#pragma once

#include "engine/ui/rect_transform.h"

namespace tapline {

class PlayerPPRankingController;

// The total-PP ranking inside `screen` (a full-screen panel whose top eighth holds its title and close):
// the podium of the first three places, the list, the pinned own row, the "My rank" and "Help" buttons,
// and, hidden over it, a player's song-PP list with its statistics popup.
PlayerPPRankingController* ComposePlayerPPRanking(engine::RectTransform& screen);

// Registers the ranking rows and screens and hands the song-PP rows the mode select's sub-screen opener.
void RegisterPPRankingContent();

}  // namespace tapline
