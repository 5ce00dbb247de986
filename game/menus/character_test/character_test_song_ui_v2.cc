/*
 * Fills and starts a song row whose unlock flag and watched ads are stored per game mode, with no
 * character involved. SetInfo derives the lock state and ad counts from the song and the store,
 * then leaves the display to SongUI::SetInfo. gameMode must be right before SetInfo runs, because
 * the same value keys the lookups and is later passed on when the song starts.
 */
#include "game/menus/character_test/character_test_song_ui_v2.h"

#include <utility>

#include "engine/core/log.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/scene_names.h"
#include "game/storage/player_data_store.h"

namespace tapline {

void CharacterTestSongUIV2::Describe(engine::TypeBuilder<CharacterTestSongUIV2>& type) {
  type.Inherit<SongUI>();
}

void CharacterTestSongUIV2::SetInfo(const std::string& index, SongPtr songInfo, int stars,
                                    int /*adsRemaining*/, bool favourite, bool /*unlocked*/, int /*totalAds*/,
                                    ListSongController* list) {
  // These values stand when there is no song: unlocked, with no ads needed or left.
  bool unlocked = true;
  int needed = 0, left = 0;
  if (songInfo) {
    const Song& s = *songInfo;
    needed = s.costAds();
    if (!s.IsOnline() || s.costAds() != 0)
      unlocked = PlayerDataStore::IsSongUnlocked(gameMode, s.id, s.unlockType);
    if (!s.IsOnline()) needed = GameConfig::NUMBER_ADS_TO_UNLOCK_SONG;
    // An offline song with a configured count of 5 and 2 ads watched in this mode has 3 left; a
    // song the catalogue opens has 0 whatever was watched.
    left = s.unlock() ? 0 : needed - PlayerDataStore::GetSongAdsWatched(gameMode, s.id);
  }
  SongUI::SetInfo(index, std::move(songInfo), stars, left, favourite, unlocked, needed, list);
}

void CharacterTestSongUIV2::StartSong() {
  LevelController* level = LevelController::ins.Get();
  if (!level) {
    engine::Log::Error("No level controller: cannot start song " + songID);
    return;
  }
  // Set before EnterGame, so the difficulty is already in place when the song is entered.
  level->gameDifficultMode = DifficultMode::hard;
  EnterGame(*level, gameMode, "ShootingGameFreePlay:PlaySong:");
}

void CharacterTestSongUIV2::LoadGameScene() {
  if (LevelController* level = LevelController::ins.Get()) level->SetGameMode(gameMode);
  StartCoroutine(LoadSceneWithProgress(SceneNames::SCENE_GAME_CHARACTER_TEST_V2));
}

}  // namespace tapline
