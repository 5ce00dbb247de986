#pragma once

namespace tapline {

// The custom character builder's scene "CharacterBuilder" (CharacterBuilderView), opened by its name.
inline constexpr const char* kCharacterBuilderScene = "CharacterBuilder";

void RegisterCharacterBuilderContent();

}  // namespace tapline
