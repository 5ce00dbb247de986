#pragma once

#include <string>
#include <string_view>

namespace tapline {

// The built-in battle song and its stage "maps/" + kBattleSongId, read from the stage document
// maps/battle.json (tools/make_art).
inline constexpr std::string_view kBattleSongId = "battle_drum_duel";

// The fighter template of a cast member: "Prefabs/Wumbix/Battle/<name>".
std::string BattleFighterPath(std::string_view name);

// Registers the battle's component types (the stage document names them), the rosters' fighter templates
// and their attack effects ("Prefabs/Wumbix/Battle/Effect <role>").
void RegisterBattleContent();

}  // namespace tapline
