/*
 * Builds the house-banner requests and hands them to the shared REST base. Every call first looks
 * up the endpoint and gives up without sending when there is none; otherwise the request goes out
 * with the endpoint's token headers, and failures come back through Adapt.
 */
#include "game/ads/ads_banner_client.h"

#include <utility>

#include "engine/platform/application.h"
#include "game/core/common_util.h"
#include "game/core/debug_logger.h"

namespace tapline {

AdsBannerClient::AdsBannerClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings)
    : RestServiceBase(host, "AdsBannerClient", settings, "adsBanners", "House-banner service") {}

void AdsBannerClient::GetBanners(std::function<void(const CloudAdsBannerCollection&)> onSuccess,
                                 Failed onFailed) {
  // Passed on before it is moved below, so the lookup still has a callback to work with.
  const ServiceEndpoint* endpoint = EndpointFor(onFailed);
  if (!endpoint) return;
  SendRequest<CloudAdsBannerCollection>(
      httpClient().Get(endpoint->url, TokenHeaders(*endpoint),
                       HttpPairs{{"gamePackageId", engine::Application::Identifier()}, {"os", "android"}}),
      std::move(onSuccess), Adapt(std::move(onFailed)));
}

template <class Request>
void AdsBannerClient::Post(const char* path, const Request& request,
                           std::function<void(const GeneralResponse&)> onSuccess, Failed onFailed) {
  // `path` is appended to the service's url as it stands, so callers give it with the leading
  // slash.
  const ServiceEndpoint* endpoint = EndpointFor(onFailed);
  if (!endpoint) return;
  SendRequest<GeneralResponse>(httpClient().Post(endpoint->url + path, request, TokenHeaders(*endpoint)),
                               std::move(onSuccess), Adapt(std::move(onFailed)));
}

void AdsBannerClient::PostClick(const OnAdsBannerClickedRequest& request) {
  Post("/click", request, {}, {});
}

void AdsBannerClient::PostView(const OnAdsBannerViewedRequest& request) {
  DebugLogger::Log("VIEW: " + CommonUtil::ToPrettyJson(request));
  Post("/view", request, {}, {});
}

void AdsBannerClient::PostEvents(const AdsBannerEventRequest& request) {
  DebugLogger::Log("Events: " + CommonUtil::ToPrettyJson(request));
  Post(
      "/events", request,
      [](const GeneralResponse& response) {
        // An answer with `success` false arrives here too, so the line ends in "True" or "False";
        // the error callback below covers requests that failed.
        DebugLogger::Log(std::string("Submit banner events successfully!") +
                         (response.success ? "True" : "False"));
      },
      [] { DebugLogger::LogError("Submit banner events failed!"); });
}

}  // namespace tapline
