#pragma once

namespace tapline {

// Registers the engine's asset loaders and component kinds that the game's content is made of: images,
// audio and video clips, animation and both physics worlds. Once per process, before RegisterGameContent.
void RegisterEngineKinds();

// Registers every scene composition and object template of the game with the engine.
void RegisterGameContent();

// The scene the build opens first.
inline constexpr const char* kFirstScene = "Home";

}  // namespace tapline
