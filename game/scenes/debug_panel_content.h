#pragma once

namespace tapline {

struct GameScene;

// Developer builds: the in-game debug panel over the field, hidden behind a small toggle in the HUD's top
// corner that shows only in debug mode. Its buttons run the panel's commands on the running song; the
// index and seconds are typed into the panel's fields.
void ComposeGameDebugPanel(GameScene& scene);

}  // namespace tapline
