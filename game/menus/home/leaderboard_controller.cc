#include "game/menus/home/leaderboard_controller.h"

#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/menu_texts.h"
#include "game/net/leaderboards/game_mode_leaderboard_registry.h"

namespace tapline {

void LeaderboardController::Describe(engine::TypeBuilder<LeaderboardController>& type) {
  type.Field("txtTitle", &LeaderboardController::txtTitle)
      .Field("txtPlayers", &LeaderboardController::txtPlayers);
}

void LeaderboardController::OnEnable() {
  Refresh();
}

void LeaderboardController::Refresh() {
  const LevelController* level = LevelController::ins.Get();
  const GameMode mode = level ? level->gameMode : GameMode::StoryMode;
  if (engine::UiText* title = txtTitle.Get()) title->SetText(engine::EnumToName(mode));
  engine::UiText* players = txtPlayers.Get();
  if (!players) return;
  const std::vector<LeaderboardPlayer> top =
      GameModeLeaderboardRegistry::Instance().GetSource(mode)->TopPlayers();
  std::string lines;
  for (size_t i = 0; i < top.size(); ++i) {
    if (i > 0) lines += '\n';
    lines +=
        std::to_string(i + 1) + ". " + top[i].Name() + "  " + std::to_string(static_cast<int>(top[i].score));
  }
  players->SetText(top.empty() ? MenuTexts::Translate(kNoPlayersText) : lines);
}

}  // namespace tapline
