#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/value_type.h"
#include "game/storage/house_banners/cloud_ads_banner.h"

namespace tapline {

// One house banner as the server sends it, and as the main catalogue lists its local banners.
struct RawCloudAdsBanner {
  // Key of the banner's clicked flag and counter.
  std::string id;
  // Placement kind; chooses the typed banner.
  std::string adsId;
  // May hold backslash escapes.
  std::string text;
  std::string url;
  std::string bgUrl;
  std::string imageUrl;
  std::vector<std::string> gamePackageIds;
  std::string gameVersion;
  // A local banner's song, week, mod or event id, and the sub-screen it opens (wins over screenType).
  std::string screenId;
  std::string screenName;
  // The mode-select screen a local banner opens, as its number.
  int screenType = 0;
  std::string description;

  // The typed banner of this record, chosen by adsId (exact case): "home-banner", "home-fullscreen",
  // "support", "force-update", "local"; any other text gives a bare EmptyBanner. A text whose escapes
  // cannot be resolved fails the conversion of this record alone.
  engine::Result<std::unique_ptr<CloudAdsBanner>> ToBanner() const;

  static void Describe(engine::RecordBuilder<RawCloudAdsBanner>& r);
};

}  // namespace tapline
