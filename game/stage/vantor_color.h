#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/value_type.h"
#include "engine/math/color.h"

namespace tapline {

// A colour that characters tween to over `time` seconds; opaque white and instant when made in code.
class VantorColor : public engine::DataAsset {
 public:
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  float time = 0;

  engine::Color ToColor() const { return {r, g, b, a}; }

  static void Describe(engine::RecordBuilder<VantorColor>& record) {
    record.Field("r", &VantorColor::r)
        .Field("g", &VantorColor::g)
        .Field("b", &VantorColor::b)
        .Field("a", &VantorColor::a)
        .Field("time", &VantorColor::time);
  }
};

}  // namespace tapline
