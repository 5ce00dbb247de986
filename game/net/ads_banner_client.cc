/*
 * Maps each house-banner call to a path and a payload and leaves the sending to RestServiceBase.
 * The list request and the event post pass on results through callbacks, while clicks and views
 * are sent with empty ones. Views and events are also logged as JSON before they are posted.
 */
#include "game/net/ads_banner_client.h"

#include <utility>

#include "engine/platform/application.h"
#include "game/core/common_util.h"
#include "game/core/debug_logger.h"

namespace tapline {

AdsBannerClient::AdsBannerClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings)
    : RestServiceBase(host, "AdsBannerClient", settings, "adsBanners", "House-banner service") {}

void AdsBannerClient::GetBanners(std::function<void(const CloudAdsBannerCollection&)> onSuccess,
                                 Failed onFailed) {
  // The empty path addresses the service itself; the game is identified by its application
  // identifier.
  GetFromService<CloudAdsBannerCollection>(
      "", HttpPairs{{"gamePackageId", engine::Application::Identifier()}, {"os", "android"}},
      std::move(onSuccess), std::move(onFailed));
}

void AdsBannerClient::PostClick(const OnAdsBannerClickedRequest& request) {
  PostToService<GeneralResponse>("/click", request, {}, {});
}

void AdsBannerClient::PostView(const OnAdsBannerViewedRequest& request) {
  DebugLogger::Log("VIEW: " + CommonUtil::ToPrettyJson(request));
  PostToService<GeneralResponse>("/view", request, {}, {});
}

void AdsBannerClient::PostEvents(const AdsBannerEventRequest& request, std::function<void()> onAccepted) {
  DebugLogger::Log("Events: " + CommonUtil::ToPrettyJson(request));
  PostToService<GeneralResponse>(
      "/events", request,
      [onAccepted = std::move(onAccepted)](const GeneralResponse& response) {
        // Reaching this callback does not yet mean acceptance: an answer whose success is false is
        // logged with "False" and onAccepted stays uncalled. The callback is tested first because
        // calling an empty std::function throws.
        DebugLogger::Log(std::string("Submit banner events successfully!") +
                         (response.success ? "True" : "False"));
        if (response.success && onAccepted) onAccepted();
      },
      [] { DebugLogger::LogError("Submit banner events failed!"); });
}

}  // namespace tapline
