#pragma once

namespace tapline {

inline constexpr const char* kCharacterMakerScene = "CharacterMaker";

// The character maker's scene "CharacterMaker": its panels, part list, figure, catalogues and parts
// ("CharacterParts/<id>"), and the loop-mixing map its made characters play in.
void RegisterMakerContent();

}  // namespace tapline
