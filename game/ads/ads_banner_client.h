#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ads/ads_banner_requests.h"
#include "game/storage/house_banners/cloud_ads_banner_collection.h"
#include "game/core/deployment_settings.h"
#include "game/net/http/rest_service_base.h"

namespace tapline {

// The house-banner service ("adsBanners" of the deployment): the banner list, and the posts of what the
// player did with the banners. It keeps nothing between calls. Silent while server calls are off; with
// no such service in the deployment the list request fails at once (logged once).
class AdsBannerClient : public RestServiceBase {
 public:
  AdsBannerClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings);

  void GetBanners(std::function<void(const CloudAdsBannerCollection&)> onSuccess, Failed onFailed = {});
  // The answers of these two are not read.
  void PostClick(const OnAdsBannerClickedRequest& request);
  void PostView(const OnAdsBannerViewedRequest& request);
  // Logs whether the service took the counts; the caller has already taken them from the storage.
  void PostEvents(const AdsBannerEventRequest& request);
};

}  // namespace tapline
