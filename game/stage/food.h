#pragma once

#include "engine/data/data_asset.h"
#include "engine/data/value_type.h"

namespace tapline {

// A food of the food mode: the health it adds to the player's.
class Food : public engine::DataAsset {
 public:
  float health = 0;

  static void Describe(engine::RecordBuilder<Food>& record) { record.Field("health", &Food::health); }
};

}  // namespace tapline
