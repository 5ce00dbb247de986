#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/value_type.h"
#include "engine/text/date_time.h"

namespace tapline {

// An item and how many of it a play paid.
struct GachaItemData {
  std::string itemId;
  int amount = 0;

  bool operator==(const GachaItemData&) const = default;
};

// The item a gacha draws with.
struct GachaItem {
  std::string id;

  static void Describe(engine::RecordBuilder<GachaItem>& record) { record.Field("id", &GachaItem::id); }
};

// One gacha: the item it needs and when it runs, in the stored date form ("MM/dd/yyyy HH:mm"); an empty
// start runs from always, an empty end for ever.
struct GachaMaster {
  std::string id;
  GachaItem itemRequire;
  std::string startTime;
  std::string endTime;

  bool IsActiveAt(engine::DateTime now) const;

  static void Describe(engine::RecordBuilder<GachaMaster>& record);
};

// The built-in data asset "gacha/GachaMasterCollection": every gacha of the game.
class GachaMasterCollection : public engine::DataAsset {
 public:
  static constexpr const char* kResourcePath = "gacha/GachaMasterCollection";

  std::vector<GachaMaster> listGacha;

  // The gachas running now (on the game clock), in list order.
  std::vector<const GachaMaster*> GetActiveGachas() const;

  static void Describe(engine::RecordBuilder<GachaMasterCollection>& record) {
    record.Field("listGacha", &GachaMasterCollection::listGacha);
  }
};

}  // namespace tapline
