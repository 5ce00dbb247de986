// GameController: what a recorded play pays: coins, gacha items and performance points.
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/data_assets.h"
#include "game/catalogue/gacha/gacha_master_collection.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/cosmetics/character_resource_handle.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/net/application_client.h"
#include "game/net/leaderboards/leaderboard_client.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"

namespace tapline {

// Entry point for a play's coins and gacha items. GrantGachaItems is reached only through here, so
// switching the coin system off also stops gacha items, and bot or practice plays get neither. A
// missing level does not count as a bot or practice play.
void GameController::GrantSongRewards(GameResultType result) {
  if (GameConfig::IS_COIN_SYSTEM_ENABLED == 0) return;
  DataTransaction* record = DataTransaction::Instance();
  const LevelController* level = LevelController::ins.Get();
  if (level && (level->isBotPlay || level->IsPracticeMode())) {
    record->coinBonus = 0;
    return;
  }
  record->coinBonus = ComputeCoinBonus(result);
  // Coins are only ever added.
  if (record->coinBonus > 0) PlayerDataStore::AddCoins(record->coinBonus);
  GrantGachaItems(result);
}

// Returns the base bonus times the character's multiplier, and leaves that multiplier in the
// record. With a song bonus of 50 and a multiplier of 2, a win stores xCoinTimes 2 and returns
// 100. Any other result keeps base 0 and returns 0, though the multiplier is still recorded.
int GameController::ComputeCoinBonus(GameResultType result) {
  DataTransaction* record = DataTransaction::Instance();
  // Reset before anything can return, so a play without a character resource does not keep the
  // multiplier of an earlier play.
  record->xCoinTimes = 1;
  int base = 0;
  if (result == GameResultType::WIN) {
    const LevelController* level = LevelController::ins.Get();
    const DifficultMode difficulty = level ? level->gameDifficultMode : DifficultMode::normal;
    const SongPtr song = level ? level->GetCurrentSong() : nullptr;
    // -1 means that no song bonus is set, and a missing song takes the same path to the default
    // for the difficulty. A song bonus of 0 is a real value and stays 0.
    base = song ? song->GetCoinBonus(difficulty) : -1;
    if (base == -1) base = GetDefaultCoinBonus(difficulty);
  }
  const MapData* stage = mapData.Get();
  const Character* player = stage ? stage->myPlayer.Get() : nullptr;
  if (!player || !player->characterResource) return base;
  record->xCoinTimes = player->characterResource->CoinMultiplier();
  return base * record->xCoinTimes;
}

// Normal has no case of its own: it shares the general amount with any value not listed here.
int GameController::GetDefaultCoinBonus(DifficultMode difficulty) {
  switch (difficulty) {
    case DifficultMode::easy:
      return GameConfig::NUM_COIN_BONUS_EACH_SONG_EASY;
    case DifficultMode::hard:
      return GameConfig::NUM_COIN_BONUS_EACH_SONG_HARD;
    case DifficultMode::hell:
      return GameConfig::NUM_COIN_BONUS_EACH_SONG_HELL;
    default:
      return GameConfig::NUM_COIN_BONUS_EACH_SONG;
  }
}

void GameController::GrantGachaItems(GameResultType result) {
  DataTransaction* record = DataTransaction::Instance();
  // Cleared before the checks below, so a lost play or a disabled gacha system leaves an empty
  // list instead of the previous play's items.
  record->listGachaItemRewards.clear();
  const LevelController* level = LevelController::ins.Get();
  // The level is tested before its currentSongId is read. Song ids start at 1 here, so a smaller
  // id pays nothing.
  if (result != GameResultType::WIN || GameConfig::GACHA_SYSTEM_ENABLE < 1 || !level ||
      level->currentSongId < 1)
    return;
  const engine::Ref<GachaMasterCollection> gachas =
      engine::DataAssets::Load<GachaMasterCollection>(GachaMasterCollection::kResourcePath);
  if (!gachas) {
    engine::Log::Error(std::string("No gacha items paid: ") + GachaMasterCollection::kResourcePath +
                       " is missing");
    return;
  }
  for (GachaMaster* gacha : gachas->GetActiveGachas()) {
    // One gacha without a draw item is logged and passed over, and the remaining gachas still pay.
    if (!gacha->itemRequire) {
      engine::Log::Error("No gacha items paid for " + gacha->id + ": it names no draw item");
      continue;
    }
    const int amount = engine::Random::Range(1, GameConfig::MAX_NUM_ITEM_BONUS_EACH_SONG);
    // Items are only ever added.
    if (amount < 1) continue;
    PlayerDataStore::AddGachaItemCount(gacha->ItemId(), amount);
    // The record takes the same amount that was just added to the store, so the two agree for this
    // play.
    record->listGachaItemRewards.emplace_back(gacha->itemRequire, amount);
  }
}

// Works out the play's performance points in three steps: a maximum for the song, that maximum
// scaled to the difficulty, then the share earned by accuracy. A play that is not eligible ends
// with playerPP at 0.
void GameController::SubmitPlayerPP(GameResultType result) {
  DataTransaction* record = DataTransaction::Instance();
  record->playerPP = 0;
  const LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  // The order of the tests matters: level is checked before its mode and flags are read, and song
  // before its id. The code after the early return relies on this and uses both without further
  // checks.
  const bool eligible =
      result == GameResultType::WIN && PlayerPPSystem::IsRankingEnabled() && level &&
      PlayerPPSystem::IsPPGameMode(level->gameMode) && !level->isBotPlay && !level->IsPracticeMode() &&
      StorageRegistry::Instance().PlayerSelections().HasPlayerName() && song && song->id != "tutorial" &&
      GetTopPercent() <= GameConfig::TOP_PERCENT_PLAYER_CAN_SUBMIT_PP && !isCustomSong;
  if (!eligible) return;
  const MusicController* music = musicController.Get();
  MusicPlayer* player = music ? music->musicPlayer.Get() : nullptr;
  const LevelData* chart = music ? music->levelData.Get() : nullptr;
  // A missing music player or chart counts as 0 for length and note spacing, so the calculation
  // still runs.
  const int maxPP = PlayerPPSystem::GetSongMaxPP(
      song->maxPP, player ? player->GetLength() : 0, GetMaxSpeedRate(),
      chart ? chart->CalculateAvarageTimeBetweenTwoNote() : 0, song->specialMaxPPBonus);
  const DifficultMode difficulty = level->gameDifficultMode;
  const int difficultyMaxPP = PlayerPPSystem::GetDifficultyMaxPP(difficulty, maxPP);
  const int pp = playerPPSystem.CalculatePP(GetAccuracy(), difficultyMaxPP);
  // Only a score that TryUpdateTopPP accepts is sent to the leaderboard. Saving the song's PP and
  // recording it for this play happen for every eligible play, accepted or not.
  if (playerPPSystem.TryUpdateTopPP(song->id, pp)) {
    const PostPlayerPPRequest request(song->id, pp, difficultyMaxPP, static_cast<int>(difficulty),
                                      GetSpeedRate());
    // The answer may come after the game scene closed: the total follows the PP all the same.
    ApplicationClient::Instance()->LeaderboardClient().PostPlayerPP(request,
                                                                    &GameController::OnPlayerPPPosted, [] {});
  }
  PlayerPPSystem::SaveSongPP(song->id, pp);
  record->playerPP = pp;
}

// Second half of the submission: the total goes out only after the song's own PP has been
// answered. It is read at that moment, not when the first request was made. Failure of either
// request is ignored.
void GameController::OnPlayerPPPosted(const PostPlayerPPResponse& /*response*/) {
  ApplicationClient::Instance()->LeaderboardClient().PostTotalPP(
      PostTotalPPRequest(PlayerPPSystem::GetTotalPP()), [](const PostTotalPPResponse&) {}, [] {});
}

// Uses the hell speed multiple whatever difficulty is being played, so this input to the song's
// maximum is the same for all difficulties. The difficulty enters later, through
// GetDifficultyMaxPP. Without a chart the offset is 0, and without a song the multiple is 1.
float GameController::GetMaxSpeedRate() {
  const MusicController* music = musicController.Get();
  const LevelData* chart = music ? music->levelData.Get() : nullptr;
  const LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  return PlayerPPSystem::GetMaxSpeedRatio(chart ? chart->offsetSpeed : 0,
                                          song ? song->GetSpeedMultiple(DifficultMode::hell) : 1);
}

}  // namespace tapline
