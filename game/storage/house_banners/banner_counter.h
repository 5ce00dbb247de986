#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/value_type.h"

namespace tapline {

// What the player did with one house banner since the counts were last sent.
struct BannerCounter {
  std::string bannerId;
  int32_t clicked = 0;
  int32_t viewed = 0;

  bool operator==(const BannerCounter&) const = default;
  static void Describe(engine::RecordBuilder<BannerCounter>& r) {
    r.Field("bannerId", &BannerCounter::bannerId)
        .Field("clicked", &BannerCounter::clicked)
        .Field("viewed", &BannerCounter::viewed);
  }
};

// The counters of one sending period, in the order their banners were first counted.
struct BannerCounterCollection {
  static constexpr size_t kMaxCounters = 100;
  std::vector<BannerCounter> bannerCounters;

  static void Describe(engine::RecordBuilder<BannerCounterCollection>& r) {
    r.Field("bannerCounters", &BannerCounterCollection::bannerCounters);
  }
};

// The kind of a counted event, told apart by its text.
struct BannerCounterKind {
  std::string text;

  static BannerCounterKind View() { return {"view"}; }
  static BannerCounterKind Click() { return {"click"}; }
  bool operator==(const BannerCounterKind&) const = default;
};

}  // namespace tapline
