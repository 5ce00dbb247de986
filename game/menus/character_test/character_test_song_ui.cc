/*
 * Runs the shared song row on per-character data: the ad count and the unlock flag are stored
 * under song and character together. SetInfo works out lock, remaining ads and total before
 * handing them to SongUI::SetInfo, and ApplyAdUnlockStep later moves the same stored count
 * forward. The character has to be set before SetInfo, since each of these lookups reads
 * testCharacter.
 */
#include "game/menus/character_test/character_test_song_ui.h"

#include <utility>

#include "engine/core/log.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/results/high_score.h"
#include "game/storage/player_data_store.h"
#include "game/ui/controls/tab_controller.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void CharacterTestSongUI::Describe(engine::TypeBuilder<CharacterTestSongUI>& type) {
  type.Inherit<SongUI>();
}

bool CharacterTestSongUI::IsUnlockedFor(const Song& song, const std::string& characterId) {
  // Only an online song can be open through a cost of 0; an offline one always depends on the
  // stored flag.
  if (song.IsOnline() && song.costAds() == 0) return true;
  return PlayerDataStore::IsCharacterTestSongUnlocked(song.id, characterId);
}

int CharacterTestSongUI::AdsNeeded(const Song& song) {
  return song.IsOnline() ? song.costAds() : GameConfig::NUMBER_ADS_TO_UNLOCK_SONG;
}

int CharacterTestSongUI::AdsRemaining(const Song& song, const std::string& characterId) {
  if (song.unlock()) return 0;
  // With 3 ads needed and 1 watched by this character, 2 remain; another character with none
  // watched still sees 3.
  return AdsNeeded(song) - PlayerDataStore::GetCharacterTestSongAdsWatched(song.id, characterId);
}

void CharacterTestSongUI::SetCurrentCharacter(const CharacterData& character) {
  testCharacter = character;
}

void CharacterTestSongUI::SetInfo(const std::string& index, SongPtr songInfo, int stars, int adsRemaining,
                                  bool /*favourite*/, bool unlocked, int totalAds, ListSongController* list) {
  gameMode = GameMode::CharacterTest;
  if (songInfo) {
    const std::string& character = testCharacter.characterID;
    unlocked = IsUnlockedFor(*songInfo, character);
    adsRemaining = AdsRemaining(*songInfo, character);
    totalAds = AdsNeeded(*songInfo);
  }
  // songInfo is moved away here, so everything read from it comes before this call, and the score
  // check below tests the row's own song instead.
  SongUI::SetInfo(index, std::move(songInfo), stars, adsRemaining, false, unlocked, totalAds, list);
  SetShown(favoriteStar, false);
  if (HighScore* score = highScore.Get(); score && song)
    score->RefreshInfo(GameMode::CharacterTest, ScoreKey());
}

std::string CharacterTestSongUI::ScoreKey() const {
  // Two characters sharing a song keep their own scores.
  return testCharacter.characterID + "_" + songID;
}

void CharacterTestSongUI::ApplyAdUnlockStep(bool withFeedback) {
  const std::string& character = testCharacter.characterID;
  // The new count is stored before it is compared, so progress is kept even when the song stays
  // locked. With 3 needed and 1 stored, this step stores 2 and shows 1 left; the next one stores
  // 3, leaves 0 and sets the unlock flag.
  const int watched = PlayerDataStore::GetCharacterTestSongAdsWatched(songID, character) + 1;
  PlayerDataStore::SetCharacterTestSongAdsWatched(songID, character, watched);
  const int left = totalNumAdsToUnlock - watched;
  if (left > 0) {
    updateSongStatus(false, left);
    return;
  }
  PlayerDataStore::SetCharacterTestSongUnlocked(songID, character, 1);
  updateSongStatus(true, 0);
  if (withFeedback) TranslatedToast::ShowById("text_3003", "Unlocked successfully");
}

void CharacterTestSongUI::StartSong() {
  LevelController* level = LevelController::ins.Get();
  if (!level) {
    engine::Log::Error("No level controller: cannot start song " + songID);
    return;
  }
  EnterGame(*level, GameMode::CharacterTest, "CharacterTestFreePlay:PlaySong:");
}

}  // namespace tapline
