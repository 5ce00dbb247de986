#pragma once

namespace tapline {

// The song result scene: its controller, the song result panel with every widget it drives, the coin
// flight, the week-clear panel with its week map (and its festive twin for the Christmas event), the
// game-over panel and the three boost offers of a lost play's replay.
void ComposeGameResultScene();

}  // namespace tapline
