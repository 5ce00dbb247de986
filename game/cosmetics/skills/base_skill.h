#pragma once

#include <string>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"

namespace tapline {

// A character's skill: its texts and icon, shown on the skill buttons.
class BaseSkill : public engine::DataAsset {
 public:
  std::string Name;
  std::string Information;
  engine::Ref<engine::Sprite> Icon;

  static void Describe(engine::RecordBuilder<BaseSkill>& r) {
    r.Field("Name", &BaseSkill::Name)
        .Field("Information", &BaseSkill::Information)
        .Field("Icon", &BaseSkill::Icon);
  }
};

// A skill that multiplies the coins a song earns.
class IncreaseCoinSkill : public BaseSkill {
 public:
  int XTimes = 1;

  static void Describe(engine::RecordBuilder<IncreaseCoinSkill>& r) {
    r.Inherit<BaseSkill>().Field("XTimes", &IncreaseCoinSkill::XTimes);
  }
};

}  // namespace tapline
