#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The game-mode leaderboard screen: each time it is shown it lists the loaded players of the current game
// mode's leaderboard, highest score first.
class LeaderboardController : public engine::Component {
 public:
  engine::Ref<engine::UiText> txtTitle;
  // One line per player: rank, name and score.
  engine::Ref<engine::UiText> txtPlayers;

  static constexpr const char* kNoPlayersText = "No scores yet";

  static void Describe(engine::TypeBuilder<LeaderboardController>& type);

  void OnEnable() override;
  void Refresh();
};

}  // namespace tapline
