#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_mode.h"

namespace tapline {

// The song leaderboard panel, and which song scores go to the song leaderboards. So far the panel opens
// titled with its song; its list comes with the leaderboard service.
class SongLeaderboardController : public engine::Component {
 public:
  engine::Ref<engine::UiText> txtTitle;
  // The id of the song the panel was last opened for.
  std::string songId;

  static void Describe(engine::TypeBuilder<SongLeaderboardController>& type);

  // While GameConfig::IS_ENABLE_SONG_LEADERBOARD is above 0 and server requests are on.
  static bool IsSongLeaderboardEnable();
  // FreePlay and StoryMode.
  static std::vector<GameMode> AvailableGameModes();

  // Opens the panel for a song, titled with its name.
  void Show(const std::string& shownSongId, const std::string& songName);
};

}  // namespace tapline
