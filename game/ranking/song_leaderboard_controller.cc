#include "game/ranking/song_leaderboard_controller.h"

#include "game/core/game_config.h"

namespace tapline {

bool SongLeaderboardController::IsSongLeaderboardEnable() {
  return GameConfig::IS_ENABLE_SONG_LEADERBOARD > 0 && GameConfig::IS_CALL_API_REQUEST > 0;
}

std::vector<GameMode> SongLeaderboardController::AvailableGameModes() {
  return {GameMode::FreePlay, GameMode::StoryMode};
}

}  // namespace tapline
