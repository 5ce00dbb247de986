#pragma once

#include <cstdint>
#include <string>

#include "engine/core/value_type.h"

namespace tapline {

// What the player did with one house banner since the counts were last sent.
struct BannerCounter {
  std::string bannerId;
  int32_t clicked = 0;
  int32_t viewed = 0;

  static void Describe(engine::RecordBuilder<BannerCounter>& r) {
    r.Field("bannerId", &BannerCounter::bannerId)
        .Field("clicked", &BannerCounter::clicked)
        .Field("viewed", &BannerCounter::viewed);
  }
};

}  // namespace tapline
