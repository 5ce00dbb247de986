#include "game/scenes/gacha_popup_content.h"

#include "engine/data/data_assets.h"
#include "game/catalogue/gacha/gacha_master.h"
#include "game/catalogue/gacha/gacha_master_collection.h"
#include "game/catalogue/gacha/item_master.h"

namespace tapline {

void RegisterGachaContent() {
  engine::DataAssets::RegisterType<ItemMaster>();
  engine::DataAssets::RegisterType<GachaMaster>();
  engine::DataAssets::RegisterType<GachaMasterCollection>();
}

}  // namespace tapline
