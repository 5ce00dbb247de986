#pragma once

namespace tapline {

// Registers every scene composition and object template of the game with the engine.
void RegisterGameContent();

// The scene the build opens first.
inline constexpr const char* kFirstScene = "Home";

}  // namespace tapline
