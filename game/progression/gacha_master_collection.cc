#include "game/progression/gacha_master_collection.h"

#include "game/storage/game_clock.h"
#include "game/storage/stored_date.h"

namespace tapline {

void GachaMaster::Describe(engine::RecordBuilder<GachaMaster>& record) {
  record.Field("id", &GachaMaster::id)
      .Field("itemRequire", &GachaMaster::itemRequire)
      .Field("startTime", &GachaMaster::startTime)
      .Field("endTime", &GachaMaster::endTime);
}

bool GachaMaster::IsActiveAt(engine::DateTime now) const {
  if (!startTime.empty() && now < StoredDate::Parse(startTime)) return false;
  // An end that cannot be read reads as the minimum date, so such a gacha counts as over.
  return endTime.empty() || now < StoredDate::Parse(endTime);
}

std::vector<const GachaMaster*> GachaMasterCollection::GetActiveGachas() const {
  const engine::DateTime now = GameClock::Now();
  std::vector<const GachaMaster*> active;
  for (const GachaMaster& gacha : listGacha)
    if (gacha.IsActiveAt(now)) active.push_back(&gacha);
  return active;
}

}  // namespace tapline
