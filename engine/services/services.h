#pragma once

#include <memory>

#include "engine/services/ads_sdk.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/services/haptics.h"
#include "engine/services/mediation_sdk.h"
#include "engine/services/remote_config.h"
#include "engine/services/store_review.h"
#include "engine/services/url_opener.h"
#include "engine/services/web_view.h"

namespace engine {

// Where game code finds the phone services. Each starts as its desktop stand-in, made on first use;
// tests install fakes with the setters, and a null setter argument (or Reset) goes back to the stand-in.
// Main thread only.
class Services {
 public:
  static AdsSdk& Ads();
  static MediationSdk& Mediation();
  static AnalyticsService& Analytics();
  static RemoteConfigService& RemoteConfig();
  static HapticsService& Haptics();
  static DeviceService& Device();
  static StoreReviewService& StoreReview();
  static UrlOpener& Urls();
  static WebViewService& WebViews();

  static void SetAds(std::shared_ptr<AdsSdk> service);
  static void SetMediation(std::shared_ptr<MediationSdk> service);
  static void SetAnalytics(std::shared_ptr<AnalyticsService> service);
  static void SetRemoteConfig(std::shared_ptr<RemoteConfigService> service);
  static void SetHaptics(std::shared_ptr<HapticsService> service);
  static void SetDevice(std::shared_ptr<DeviceService> service);
  static void SetStoreReview(std::shared_ptr<StoreReviewService> service);
  static void SetUrls(std::shared_ptr<UrlOpener> service);
  static void SetWebViews(std::shared_ptr<WebViewService> service);

  // Every service back to a fresh stand-in (made again on next use), and the ad panel closed.
  static void Reset();
};

}  // namespace engine
