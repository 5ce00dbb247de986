#pragma once

namespace tapline {

// "GameMusicLoopHtml": the web mini-game host over a backdrop with the game's name and a Back button,
// which the web view covers while it is shown.
void RegisterHtml5GameContent();

}  // namespace tapline
