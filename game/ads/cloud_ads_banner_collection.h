#pragma once

#include <string>
#include <vector>

#include "engine/core/value_type.h"
#include "game/catalogue/raw_cloud_ads_banner.h"

namespace tapline {

// The house-banner service's list, as the device caches it. `savedDate` stamps the list's age: a list read
// from an answer without one carries the local time it was made at.
struct CloudAdsBannerCollection {
  std::vector<RawCloudAdsBanner> banners;
  // Kept and written back with the cache; nothing reads it.
  std::vector<std::string> bannerOrders;
  std::string savedDate;

  CloudAdsBannerCollection();
  static void Describe(engine::RecordBuilder<CloudAdsBannerCollection>& r);
};

}  // namespace tapline
