#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "game/catalogue/song.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/stage/character_data.h"

namespace tapline {

// The song row of the character test: a song row that belongs to one character. Its lock, its ad count and
// its high score are that character's; its ads unlock the song for that character only, and its play button
// starts the song in the character test. It stands with the song rows it builds on, above the modes' floor.
class CharacterTestSongUI : public SongUI {
 public:
  // Whose song the row shows; given before each fill.
  CharacterData testCharacter;

  static void Describe(engine::TypeBuilder<CharacterTestSongUI>& type);

  // The rules of the row, also read by whoever fills it: an online song free of ads is open to everyone,
  // any other song once unlocked for the character.
  static bool IsUnlockedFor(const Song& song, const std::string& characterId);
  // An online song's own ad cost, else the configured count.
  static int AdsNeeded(const Song& song);
  // None for a song the catalogue opens, else the ads the character has still to watch.
  static int AdsRemaining(const Song& song, const std::string& characterId);

  void SetCurrentCharacter(const CharacterData& character);
  // Fills the row for its character: unlocked and remaining ads are recomputed for it whatever is passed,
  // its high score is shown and the favourite star hidden.
  void SetInfo(const std::string& index, SongPtr songInfo, int stars, int adsRemaining, bool favourite,
               bool unlocked, int totalAds, ListSongController* list) override;
  void StartSong() override;

 protected:
  // One watched ad counted for the character; at the needed count the song opens for it.
  void ApplyAdUnlockStep(bool withFeedback) override;

 private:
  // The key of the character's scores for the row's song.
  std::string ScoreKey() const;
};

}  // namespace tapline
