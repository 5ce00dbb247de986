#include "engine/services/services.h"

#include "engine/services/ad_panel.h"
#include "engine/services/desktop_web_view.h"
#include "engine/services/simulated_ads.h"
#include "engine/services/simulated_mediation.h"

namespace engine {
namespace {

// One slot per service: what is installed, or null for the stand-in made on first use.
template <class Interface, class StandIn>
struct Slot {
  std::shared_ptr<Interface> service;

  // The reference is good only while something owns the service: ask again after a setter or Reset
  // instead of keeping it.
  Interface& Get() {
    // A null given to a setter ends up here as well. StandIn must be constructible without
    // arguments.
    if (!service) service = std::make_shared<StandIn>();
    return *service;
  }
};

struct Registry {
  Slot<AdsSdk, SimulatedAds> ads;
  Slot<MediationSdk, SimulatedMediation> mediation;
  Slot<AnalyticsService, LocalAnalytics> analytics;
  Slot<RemoteConfigService, LocalRemoteConfig> remoteConfig;
  Slot<HapticsService, CountingHaptics> haptics;
  Slot<DeviceService, DesktopDevice> device;
  Slot<StoreReviewService, DesktopStoreReview> storeReview;
  Slot<UrlOpener, UrlOpener> urls;
  Slot<WebViewService, DesktopWebViewService> webViews;
};

Registry& GetRegistry() {
  // Built on the first call, so it does not depend on the initialization order of globals in other
  // source files.
  static Registry registry;
  return registry;
}

}  // namespace

AdsSdk& Services::Ads() {
  return GetRegistry().ads.Get();
}
MediationSdk& Services::Mediation() {
  return GetRegistry().mediation.Get();
}
AnalyticsService& Services::Analytics() {
  return GetRegistry().analytics.Get();
}
RemoteConfigService& Services::RemoteConfig() {
  return GetRegistry().remoteConfig.Get();
}
HapticsService& Services::Haptics() {
  return GetRegistry().haptics.Get();
}
DeviceService& Services::Device() {
  return GetRegistry().device.Get();
}
StoreReviewService& Services::StoreReview() {
  return GetRegistry().storeReview.Get();
}
UrlOpener& Services::Urls() {
  return GetRegistry().urls.Get();
}
WebViewService& Services::WebViews() {
  return GetRegistry().webViews.Get();
}

// The slot shares ownership, so a test can keep its own pointer to the fake it installs.
void Services::SetAds(std::shared_ptr<AdsSdk> service) {
  GetRegistry().ads.service = std::move(service);
}
void Services::SetMediation(std::shared_ptr<MediationSdk> service) {
  GetRegistry().mediation.service = std::move(service);
}
void Services::SetAnalytics(std::shared_ptr<AnalyticsService> service) {
  GetRegistry().analytics.service = std::move(service);
}
// Handlers added to the old service's fetchCompleted stay with that object; add them again after a
// swap.
void Services::SetRemoteConfig(std::shared_ptr<RemoteConfigService> service) {
  GetRegistry().remoteConfig.service = std::move(service);
}
void Services::SetHaptics(std::shared_ptr<HapticsService> service) {
  GetRegistry().haptics.service = std::move(service);
}
void Services::SetDevice(std::shared_ptr<DeviceService> service) {
  GetRegistry().device.service = std::move(service);
}
void Services::SetStoreReview(std::shared_ptr<StoreReviewService> service) {
  GetRegistry().storeReview.service = std::move(service);
}
void Services::SetUrls(std::shared_ptr<UrlOpener> service) {
  GetRegistry().urls.service = std::move(service);
}
void Services::SetWebViews(std::shared_ptr<WebViewService> service) {
  GetRegistry().webViews.service = std::move(service);
}

void Services::Reset() {
  // Replacing the whole registry empties every slot at once, including any added later.
  GetRegistry() = Registry{};
  // The panel is reached through its own static calls and has no slot, so it needs its own reset.
  AdPanel::Reset();
}

}  // namespace engine
