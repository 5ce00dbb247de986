#pragma once

#include "engine/core/object.h"
#include "game/catalogue/gacha/item_master.h"

namespace tapline {

// One grant of draw items: the kind and how many.
struct GachaItemData {
  engine::Ref<ItemMaster> itemMaster;
  int num = 0;

  GachaItemData() = default;
  GachaItemData(engine::Ref<ItemMaster> itemMaster, int num) : itemMaster(itemMaster), num(num) {}

  bool operator==(const GachaItemData&) const = default;
};

}  // namespace tapline
