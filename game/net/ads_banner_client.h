#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/deployment_settings.h"
#include "game/net/ads_banner_requests.h"
#include "game/net/http/rest_service_base.h"
#include "game/storage/house_banners/cloud_ads_banner_collection.h"

namespace tapline {

// What the house banners ask of their service: the banner list, and the posts of what the player did
// with the banners. Results come only through callbacks, on the main thread.
class IAdsBannerClient {
 public:
  using Failed = std::function<void()>;
  virtual ~IAdsBannerClient() = default;

  virtual void GetBanners(std::function<void(const CloudAdsBannerCollection&)> onSuccess,
                          Failed onFailed = {}) = 0;
  // The answers of these two are not read.
  virtual void PostClick(const OnAdsBannerClickedRequest& request) = 0;
  virtual void PostView(const OnAdsBannerViewedRequest& request) = 0;
  // Logs whether the service took the counts; `onAccepted` runs only when it answered a success.
  virtual void PostEvents(const AdsBannerEventRequest& request, std::function<void()> onAccepted = {}) = 0;
};

// The house-banner service ("adsBanners" of the deployment). It keeps nothing between calls. Silent while
// server calls are off; with no such service in the deployment the list request fails at once (logged
// once).
class AdsBannerClient : public RestServiceBase, public IAdsBannerClient {
 public:
  using RestServiceBase::Failed;

  AdsBannerClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings);

  void GetBanners(std::function<void(const CloudAdsBannerCollection&)> onSuccess,
                  Failed onFailed = {}) override;
  void PostClick(const OnAdsBannerClickedRequest& request) override;
  void PostView(const OnAdsBannerViewedRequest& request) override;
  void PostEvents(const AdsBannerEventRequest& request, std::function<void()> onAccepted = {}) override;
};

}  // namespace tapline
