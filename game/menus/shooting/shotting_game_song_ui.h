#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "game/catalogue/song.h"
#include "game/menus/browse/freeplay/song_ui.h"

namespace tapline {

// The song row of the shooting mode's list: a song cell without the note-direction choice that always
// opens "ShottingGame" at the row's difficulty, never a web game, and reports its ads and starts under
// the mode's own event names.
class ShottingGameSongUI : public SongUI {
 public:
  static constexpr const char* kPlayEvent = "ShootingGameFreePlay:PlaySong:";
  static constexpr const char* kWatchAdsEvent = "ShottingGameFreePlay:WatchAds:";

  static void Describe(engine::TypeBuilder<ShottingGameSongUI>& type);

  void SetInfo(const std::string& index, SongPtr songInfo, int stars, int adsRemaining, bool favourite,
               bool unlocked, int totalAds, ListSongController* list) override;
  void StartSong() override;
  void LoadGameScene() override;

 protected:
  const char* WatchAdsEvent() const override { return kWatchAdsEvent; }
};

}  // namespace tapline
