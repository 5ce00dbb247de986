#pragma once

#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/value_type.h"
#include "game/cosmetics/game_intro_data.h"

namespace tapline {

// The intro videos Home offers, in the order they are offered.
class GameIntroDataConfig : public engine::DataAsset {
 public:
  std::vector<GameIntroData> listGameIntroData;

  static void Describe(engine::RecordBuilder<GameIntroDataConfig>& r) {
    r.Field("listGameIntroData", &GameIntroDataConfig::listGameIntroData);
  }
};

}  // namespace tapline
