#pragma once

// The battle song: its field, the slots' rings, the hand marker, the four attack effects, the health bar,
// the phase timers and icons and the end popup's pictures ("Battle/"), and its stage document.

#include <nlohmann/json.hpp>
#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

void AddBattleArt(std::vector<Sprite>& sprites);

// The stage document maps/battle.json: three slots a side, the deck, the HUD and the popup, the rosters
// naming the fighter templates the game registers.
nlohmann::ordered_json BattleStageDocument();

}  // namespace tapline
