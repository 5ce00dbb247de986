#pragma once

#include "game/scenes/game_scene.h"

namespace tapline {

class FreePlayController;

// The two-player mode's scenes: the game on two boards of one screen ("GameTwoMarlix"), its result scene
// ("TwoMarlixGameResult"), and the mode's song rows and character panel on the free-play screen.
GameScene ComposeTwoPlayerGameScene(const Song* song);
void ComposeTwoPlayerResultScene();
// The free-play screen lists the mode's songs with the two-player rows, and holds the character panel.
void ComposeTwoPlayerSongList(FreePlayController& freePlay);
void RegisterTwoPlayerContent();

}  // namespace tapline
