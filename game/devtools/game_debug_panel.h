#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "game/core/game_mode.h"

namespace tapline {

// The in-game debug panel's buttons: each runs its command on the running song and does nothing when no
// song runs. Typed numbers are whole numbers; other text is refused with a logged error.
class GameDebugPanel : public engine::Component {
 public:
  void OnRestartInModeClick(GameMode mode);
  // Without a running song the typed index goes to the level list directly.
  void OnNextGameClick(std::string_view typedIndex);
  void OnEndGameClick();
  void OnGameOverClick();
  void OnSkipTimeClick(std::string_view typedSeconds);
  void OnSkipToNextEventClick();
  // The health bar is redrawn for the side the player now plays.
  void OnSwapCharacterClick();
  void OnChangeCharacterClick();
};

}  // namespace tapline
