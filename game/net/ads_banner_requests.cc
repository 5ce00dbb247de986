/*
 * Fills in the fixed parts of the banner posts and binds their members to field names. The two
 * plain posts take the application's identifier in their constructors, so a caller is left with
 * the banner ids and the counters to set.
 */
#include "game/net/ads_banner_requests.h"

#include "engine/platform/application.h"

namespace tapline {

OnAdsBannerClickedRequest::OnAdsBannerClickedRequest() : gamePackageId(engine::Application::Identifier()) {}

void OnAdsBannerClickedRequest::Describe(engine::RecordBuilder<OnAdsBannerClickedRequest>& r) {
  r.Field("bannerId", &OnAdsBannerClickedRequest::bannerId)
      .Field("gamePackageId", &OnAdsBannerClickedRequest::gamePackageId)
      .Field("os", &OnAdsBannerClickedRequest::os)
      .Field("bannerCounters", &OnAdsBannerClickedRequest::bannerCounters);
}

OnAdsBannerViewedRequest::OnAdsBannerViewedRequest() : gamePackageId(engine::Application::Identifier()) {}

void OnAdsBannerViewedRequest::Describe(engine::RecordBuilder<OnAdsBannerViewedRequest>& r) {
  r.Field("rawBannerIds", &OnAdsBannerViewedRequest::rawBannerIds)
      .Field("gamePackageId", &OnAdsBannerViewedRequest::gamePackageId)
      .Field("os", &OnAdsBannerViewedRequest::os)
      .Field("bannerCounters", &OnAdsBannerViewedRequest::bannerCounters);
}

void AdsBannerEventRequest::Describe(engine::RecordBuilder<AdsBannerEventRequest>& r) {
  // The base's fields come in through Inherit, so only the counters are named here; the two posts
  // above have no base and name each field themselves.
  r.Inherit<ExtendedRequest>().Field("bannerCounters", &AdsBannerEventRequest::bannerCounters);
}

}  // namespace tapline
