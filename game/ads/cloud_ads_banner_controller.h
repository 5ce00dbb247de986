#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/ads/cloud_ads_banner_item_controller.h"
#include "game/storage/house_banners/cloud_ads_banner_collection.h"

namespace tapline {

class IAdsBannerClient;

// A screen's server-fed house banners: once the remote configuration (and the song data, while it loads)
// is in, it sends the day's counters, takes the cached list while it is fresh or asks the service, and
// hands each placement its banners, unclicked first; the first banner of each counts a view. Without an
// answer nothing waits and the placements stay as the screen left them.
class CloudAdsBannerController : public engine::Component {
 public:
  engine::Ref<CloudAdsBannerItemController> fullScreenAdsBanner;
  engine::Ref<CloudAdsBannerItemController> homeAdsBanner;
  engine::Ref<CloudAdsBannerItemController> supportAdsBanner;
  engine::Ref<CloudAdsBannerItemController> forceUpdateBanner;

  static void Describe(engine::TypeBuilder<CloudAdsBannerController>& type);

  // The facade's house-banner client.
  static IAdsBannerClient& Client();

  void Update() override;
  void OnDestroy() override;

  void ShowBanners(const CloudAdsBannerCollection& banners);
  void OnBannersLoaded(const CloudAdsBannerCollection& banners);
  static void OnBannersFailed();

  bool Started() const { return started; }

 private:
  void SubmitCountersWhenDue();

  bool started = false;
  bool destroyed = false;
};

}  // namespace tapline
