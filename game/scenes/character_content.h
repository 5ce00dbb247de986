#pragma once

namespace tapline {

// The stage template that tries the roster: a tagged partner, shadowed characters and a skeletal one.
inline constexpr const char* kRosterStagePath = "maps/roster-stage";

// The characters' built-in content: their component and asset types, the miss material
// "Effect/MissMaterial", the GIF character template "Prefabs/dv-gif-prefab" and the roster stage
// (assets/Characters/RosterStage.json). Call once at start-up.
void RegisterCharacterContent();

}  // namespace tapline
