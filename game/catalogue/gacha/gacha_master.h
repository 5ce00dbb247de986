#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/text/date_time.h"
#include "game/catalogue/gacha/gacha_reward_master.h"
#include "game/catalogue/gacha/item_master.h"

namespace tapline {

// One gacha: the item and count a draw costs, its prizes in draw and board order, its description and its
// sale period. The period texts are local date-times, month-first ("12/24/2026 18:30") or year-first
// ("2026-12-24 18:30"), a date alone meaning midnight; empty means no start or no end. A description may
// mark its line breaks with "T_T".
class GachaMaster : public engine::DataAsset {
 public:
  std::string id;
  engine::Ref<ItemMaster> itemRequire;
  int numItemPerRound = 5;
  std::string description;
  std::vector<std::string> descriptions;
  std::vector<GachaRewardMaster> listRewards;
  std::string startTime;
  std::string endTime;
  // A popup template of its own in place of the default one.
  engine::Ref<engine::GameObject> customGachaPopup;

  const std::string& DescriptionByCurrentLanguage() const;
  // Open at `now`: started (inclusive) and not ended (exclusive). A period text that cannot be read as a
  // date keeps the gacha closed, logged.
  bool IsActiveAt(engine::DateTime now) const;
  // The id of the draw item; empty when the gacha names none.
  const std::string& ItemId() const;

  static void Describe(engine::RecordBuilder<GachaMaster>& record);
};

}  // namespace tapline
