#include "game/storage/song_purchase.h"

#include "game/storage/player_data_store.h"

namespace tapline {

bool SongPurchase::Buy(GameMode mode, std::string_view songId, int price) {
  if (PlayerDataStore::GetCoins() < price) return false;
  PlayerDataStore::SpendCoins(price);
  // Saves, the coins taken with it.
  PlayerDataStore::SetSongUnlocked(mode, songId, 1);
  return true;
}

}  // namespace tapline
