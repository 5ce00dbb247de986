#pragma once

#include <string_view>

#include "engine/core/component_type.h"
#include "game/menus/browse/custom/song_slot_select.h"

namespace tapline {

// The music list ("SONG-"): the default song, then every song of the current list. The chosen song's
// music and charts replace those of the next song played in a mode that allows it, as a custom play
// whose score goes to no leaderboard, which the guide line says.
class ListSongSelectController : public SongSlotSelect {
 public:
  static constexpr const char* kGuide = "Use custom song will not submit score to leaderboard";

  static void Describe(engine::TypeBuilder<ListSongSelectController>& type);

  // The guide line; once initialised, a jump that puts the selected entry at the top.
  void OnEnable() override;
  void Start() override;
  std::string_view DefaultId() const override;

 protected:
  void FillCell(CharacterSelectCell& cell, const Song& song) override;

 private:
  void ShowGuide();
};

}  // namespace tapline
