#pragma once

#include <string>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"

namespace tapline {

// One kind of draw item, the currency of the gachas. The player's count of it is the preference
// "gachaItem_" + id (PlayerDataStore::GetGachaItemCount).
class ItemMaster : public engine::DataAsset {
 public:
  std::string id;
  engine::Ref<engine::Sprite> icon;

  static void Describe(engine::RecordBuilder<ItemMaster>& record) {
    record.Field("id", &ItemMaster::id).Field("icon", &ItemMaster::icon);
  }
};

}  // namespace tapline
