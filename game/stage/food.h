#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace tapline {

// A food of the food mode: the picture shown on a disk, the health eating it gives (the food mode writes it
// at every stage load, so every owner of the shared record sees the last value), and the colour matched
// against the opponent's health-bar colour. `weight` is kept for the records; nothing reads it.
class Food : public engine::DataAsset {
 public:
  engine::Ref<engine::Sprite> foodImage;
  int health = 0;
  float weight = 0;
  engine::Color color = engine::Color::White();

  static void Describe(engine::RecordBuilder<Food>& record) {
    record.Field("foodImage", &Food::foodImage)
        .Field("health", &Food::health)
        .Field("weight", &Food::weight)
        .Field("color", &Food::color);
  }
};

}  // namespace tapline
