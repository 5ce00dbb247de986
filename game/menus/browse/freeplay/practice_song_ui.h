#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "game/catalogue/song.h"
#include "game/menus/browse/freeplay/song_ui.h"

namespace tapline {

// The song row of the practice free-play screen: a song cell without the note-direction selector whose
// start always takes the row's own difficulty and is reported as a practice start. Its template carries
// a difficulty selector in `selectMode`.
class PracticeSongUI : public SongUI {
 public:
  static void Describe(engine::TypeBuilder<PracticeSongUI>& type);

  void SetInfo(const std::string& index, SongPtr songInfo, int stars, int adsRemaining, bool favourite,
               bool unlocked, int totalAds, ListSongController* list) override;
  // Unlike the free-play row it never writes a web-game record.
  void StartSong() override;

 protected:
  // The analytics event of a start; rows of other modes built on this one report their own.
  virtual const char* PlayEvent() const { return "PracticeFreePlay:PlaySong:"; }
};

}  // namespace tapline
