/*
 * Gates the song leaderboard and opens its panel. The two static queries read only configuration
 * and a fixed mode list, so they can be asked without a panel, while Show stores the song, titles
 * the panel and activates its object.
 */
#include "game/ranking/song_leaderboard_controller.h"

#include "engine/core/game_object.h"
#include "game/core/game_config.h"

namespace tapline {

void SongLeaderboardController::Describe(engine::TypeBuilder<SongLeaderboardController>& type) {
  type.Field("txtTitle", &SongLeaderboardController::txtTitle);
}

bool SongLeaderboardController::IsSongLeaderboardEnable() {
  return GameConfig::IS_ENABLE_SONG_LEADERBOARD > 0 && GameConfig::IS_CALL_API_REQUEST > 0;
}

std::vector<GameMode> SongLeaderboardController::AvailableGameModes() {
  return {GameMode::FreePlay, GameMode::StoryMode};
}

void SongLeaderboardController::Show(const std::string& shownSongId, const std::string& songName) {
  songId = shownSongId;
  // A panel with no title text still opens, only untitled.
  if (engine::UiText* title = txtTitle.Get()) title->SetText(songName);
  GetGameObject()->SetActive(true);
}

}  // namespace tapline
