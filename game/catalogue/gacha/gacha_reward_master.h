#pragma once

#include <string>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace tapline {

// One prize of a gacha. `reward` refers to a reward asset (read by the rewards floor); its id names the
// cells that show the prize. `probFrom`/`probTo` are the prize's percentage range, written by every draw.
struct GachaRewardMaster {
  std::string name;
  engine::Ref<engine::DataAsset> reward;
  engine::Ref<engine::Sprite> icon;
  // Absent: the cell keeps its own background.
  engine::Ref<engine::Sprite> customBgIcon;
  engine::Color customColor{1, 1, 1, 1};
  float weight = 0;
  float probFrom = 0;
  float probTo = 0;

  static void Describe(engine::RecordBuilder<GachaRewardMaster>& record) {
    record.Field("name", &GachaRewardMaster::name)
        .Field("reward", &GachaRewardMaster::reward)
        .Field("icon", &GachaRewardMaster::icon)
        .Field("customBgIcon", &GachaRewardMaster::customBgIcon)
        .Field("customColor", &GachaRewardMaster::customColor)
        .Field("weight", &GachaRewardMaster::weight)
        .Field("probFrom", &GachaRewardMaster::probFrom)
        .Field("probTo", &GachaRewardMaster::probTo);
  }
};

}  // namespace tapline
