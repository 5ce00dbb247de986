#pragma once

namespace tapline {

struct GameScene;
enum class NoteTravel;

// The game scene's lucky items: the manager with the falling star's controller and the boost star's, each
// with its hidden template (the art of tools/make_art's lucky sprites).
void ComposeLuckyItems(GameScene& scene, NoteTravel travel);

}  // namespace tapline
