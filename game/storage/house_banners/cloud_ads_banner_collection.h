#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/value_type.h"
#include "engine/text/date_time.h"
#include "game/storage/house_banners/raw_cloud_ads_banner.h"

namespace tapline {

// The house-banner service's list, as the device caches it. `savedDate` stamps the list's age in the
// invariant form "MM/dd/yyyy HH:mm:ss" of local time: a list read from an answer without one carries the
// local time it was made at.
class CloudAdsBannerCollection {
 public:
  std::vector<RawCloudAdsBanner> banners;
  // Kept and written back with the cache; nothing reads it.
  std::vector<std::string> bannerOrders;
  std::string savedDate;

  CloudAdsBannerCollection();
  virtual ~CloudAdsBannerCollection() = default;
  CloudAdsBannerCollection(const CloudAdsBannerCollection&) = default;
  CloudAdsBannerCollection& operator=(const CloudAdsBannerCollection&) = default;

  // Every banner converted anew, in list order. A banner whose conversion fails is logged and left out;
  // the others go on.
  std::vector<std::unique_ptr<CloudAdsBanner>> All() const;

  // The banners of `Kind` (or a kind derived from it) not clicked yet, then the clicked ones, each group
  // in list order.
  template <class Kind>
  std::vector<std::unique_ptr<Kind>> GetOrderedBanners() const {
    std::vector<std::unique_ptr<Kind>> notClicked;
    std::vector<std::unique_ptr<Kind>> clicked;
    for (std::unique_ptr<CloudAdsBanner>& banner : All()) {
      if (!dynamic_cast<Kind*>(banner.get())) continue;
      auto& group = banner->IsNotClicked() ? notClicked : clicked;
      group.emplace_back(static_cast<Kind*>(banner.release()));
    }
    for (auto& banner : clicked) notClicked.push_back(std::move(banner));
    return notClicked;
  }

  // Whether the list is too old to show: at least CLOUD_ADS_BANNER_EXPIRED_HOURS since savedDate, both
  // in local time. An empty savedDate never expires; one that cannot be read is logged and expired.
  bool Expired() const { return ExpiredAt(engine::DateTime::Now()); }
  virtual bool ExpiredAt(engine::DateTime localNow) const;

  static void Describe(engine::RecordBuilder<CloudAdsBannerCollection>& r);
};

// What the storage hands out when nothing is cached: no banners, always expired.
class EmptyCloudAdsBannerCollection final : public CloudAdsBannerCollection {
 public:
  bool ExpiredAt(engine::DateTime) const override { return true; }
};

}  // namespace tapline
