#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/value_type.h"

namespace tapline {

// A food of the food mode: the health it adds to the player's.
class Food : public engine::DataAsset {
 public:
  float health = 0;

  static void Describe(engine::RecordBuilder<Food>& record) { record.Field("health", &Food::health); }
};

}  // namespace tapline
