#pragma once

#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/catalogue/gacha/gacha_master.h"

namespace tapline {

// The built-in data asset "gacha/GachaMasterCollection": every gacha of the game, in catalogue order.
class GachaMasterCollection : public engine::DataAsset {
 public:
  static constexpr const char* kResourcePath = "gacha/GachaMasterCollection";

  std::vector<engine::Ref<GachaMaster>> listGachaMaster;

  // A fresh list of the gachas open now on the game clock, in catalogue order.
  std::vector<GachaMaster*> GetActiveGachas() const;

  static void Describe(engine::RecordBuilder<GachaMasterCollection>& record) {
    record.Field("listGachaMaster", &GachaMasterCollection::listGachaMaster);
  }
};

}  // namespace tapline
