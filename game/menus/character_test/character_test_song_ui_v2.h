#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "game/menus/browse/freeplay/song_ui.h"

namespace tapline {

// The song row of the second character test's list: unlocked per game mode like an ordinary row, always
// started on the hard difficulty, opening "GameCharTestSimulatorV2". It reports under the shooting
// mode's event names, as the dashboards that count it expect.
class CharacterTestSongUIV2 : public SongUI {
 public:
  static void Describe(engine::TypeBuilder<CharacterTestSongUIV2>& type);

  // Unlocked and remaining ads are recomputed for the row's mode whatever is passed.
  void SetInfo(const std::string& index, SongPtr songInfo, int stars, int adsRemaining, bool favourite,
               bool unlocked, int totalAds, ListSongController* list) override;
  void StartSong() override;
  void LoadGameScene() override;

 protected:
  const char* WatchAdsEvent() const override { return "ShottingGameFreePlay:WatchAds:"; }
};

}  // namespace tapline
