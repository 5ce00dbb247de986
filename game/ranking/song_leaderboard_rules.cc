/*
 * Decides from configuration and one fixed list, without any instance, whether song leaderboards
 * are offered and which modes feed them.
 */
#include "game/ranking/song_leaderboard_rules.h"

#include <algorithm>

#include "game/core/game_config.h"

namespace tapline {

bool SongLeaderboardRules::IsSongLeaderboardEnable() {
  return GameConfig::IS_ENABLE_SONG_LEADERBOARD >= 1 && GameConfig::IS_CALL_API_REQUEST > 0;
}

std::vector<GameMode> SongLeaderboardRules::AvailableGameModes() {
  return {GameMode::FreePlay, GameMode::StoryMode};
}

// Searches the list that callers also receive, so the two cannot disagree; StoryModeNoteUp, for
// one, is not in it and gives false.
bool SongLeaderboardRules::HasBoard(GameMode mode) {
  const std::vector<GameMode> modes = AvailableGameModes();
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

}  // namespace tapline
