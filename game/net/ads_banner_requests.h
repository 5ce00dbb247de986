#pragma once

#include <string>
#include <vector>

#include "engine/core/value_type.h"
#include "game/net/http/extended_request.h"
#include "game/storage/house_banners/banner_counter.h"

namespace tapline {

// The click post of a force-update banner: no device fields, the banner's id first.
struct OnAdsBannerClickedRequest {
  std::string bannerId;
  std::string gamePackageId;
  std::string os = "android";
  std::vector<BannerCounter> bannerCounters;

  OnAdsBannerClickedRequest();
  static void Describe(engine::RecordBuilder<OnAdsBannerClickedRequest>& r);
};

// The view post; no caller sends it, views travel as counts in the events post.
struct OnAdsBannerViewedRequest {
  std::string rawBannerIds;
  std::string gamePackageId;
  std::string os = "android";
  std::vector<BannerCounter> bannerCounters;

  OnAdsBannerViewedRequest();
  static void Describe(engine::RecordBuilder<OnAdsBannerViewedRequest>& r);
};

// The collected view and click counts of this device.
struct AdsBannerEventRequest : ExtendedRequest {
  std::vector<BannerCounter> bannerCounters;

  static void Describe(engine::RecordBuilder<AdsBannerEventRequest>& r);
};

}  // namespace tapline
