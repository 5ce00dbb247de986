#pragma once

#include "engine/core/component_type.h"
#include "game/menus/browse/freeplay/practice_song_ui.h"

namespace tapline {

// The song row of the shooting mode's list: a practice-style row (no note-direction choice, the row's own
// difficulty, never a web game) that opens "ShottingGame" and reports its ads and starts under the mode's
// own event names.
class ShottingGameSongUI : public PracticeSongUI {
 public:
  static constexpr const char* kPlayEvent = "ShootingGameFreePlay:PlaySong:";
  static constexpr const char* kWatchAdsEvent = "ShottingGameFreePlay:WatchAds:";

  static void Describe(engine::TypeBuilder<ShottingGameSongUI>& type);

  void LoadGameScene() override;

 protected:
  const char* PlayEvent() const override { return kPlayEvent; }
  const char* WatchAdsEvent() const override { return kWatchAdsEvent; }
};

}  // namespace tapline
