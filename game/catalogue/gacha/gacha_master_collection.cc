/*
 * Filters the catalogue down to the gachas open now, reading the clock once so that every gacha is
 * judged at the same moment.
 */
#include "game/catalogue/gacha/gacha_master_collection.h"

#include "game/storage/game_clock.h"

namespace tapline {

std::vector<GachaMaster*> GachaMasterCollection::GetActiveGachas() const {
  const engine::DateTime now = GameClock::Now();
  std::vector<GachaMaster*> active;
  for (const engine::Ref<GachaMaster>& entry : listGachaMaster)
    if (GachaMaster* gacha = entry.Get(); gacha && gacha->IsActiveAt(now)) active.push_back(gacha);
  return active;
}

}  // namespace tapline
