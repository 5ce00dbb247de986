#pragma once

namespace tapline {

class MapData;

// The stage template that tries the roster: tagged partners, shadowed characters and a skeletal one.
inline constexpr const char* kRosterStagePath = "maps/roster-stage";

// The characters' built-in content: their component and asset types, the miss material
// "Effect/MissMaterial", the GIF character template "Prefabs/dv-gif-prefab" and the roster stage. Call
// once at start-up.
void RegisterCharacterContent();

// Puts the built-in singers on a stage: Mira (drawn for the player's side) on the right and Orin on the
// left, each with its sprite sheet's animator, and makes them the stage's player and opponent.
void PlaceStageCharacters(MapData& map);

}  // namespace tapline
