#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "game/catalogue/song.h"
#include "game/menus/browse/freeplay/song_ui.h"

namespace tapline {

// The song row of the sideways play's list: its play button opens the tap-area control-mode chooser, whose
// Play starts the song in the landscape layout at the level controller's difficulty. The row hides its
// note-direction selector; a song that downloads first ends the loading overlay so the chooser is seen.
class GameLandscapeSongUI : public SongUI {
 public:
  static constexpr const char* kDesignEvent = "FreePlayLandscape:PlaySong:";

  static void Describe(engine::TypeBuilder<GameLandscapeSongUI>& type);

  void SetInfo(const std::string& index, SongPtr songInfo, int stars, int adsRemaining, bool favourite,
               bool unlocked, int totalAds, ListSongController* list) override;
  void StartSong() override;
  bool EndsLoadingAfterDownload() override { return true; }

  void StartPlaySong();
};

}  // namespace tapline
