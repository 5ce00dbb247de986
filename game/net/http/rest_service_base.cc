/*
 * Turns a deployment's service entries into calls: it picks the hosts the token may reach, looks
 * up the endpoint for a call and reports failures. The service calls in the header pass
 * EndpointFor first, then MaySend, and a finished request ends in Deliver or Fail. The switch for
 * server calls is read at both gates.
 */
#include "game/net/http/rest_service_base.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/net/url.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"

namespace tapline {
namespace {

// An endpoint that is null, does not parse or is not https adds no host.
engine::HostPolicy TokenHostsOf(const std::vector<const ServiceEndpoint*>& endpoints) {
  engine::HostPolicy policy;
  for (const ServiceEndpoint* endpoint : endpoints) {
    if (!endpoint) continue;
    if (engine::Result<engine::Uri> uri = engine::Url::Parse(endpoint->url); uri && uri->scheme == "https")
      policy.Allow(uri->host);
  }
  return policy;
}

}  // namespace

// label_ copies the label before httpClient_ moves it away; members initialise in declaration
// order, so label_ has to stay declared ahead of httpClient_.
RestServiceBase::RestServiceBase(engine::Ref<engine::Component> host, std::string label,
                                 const std::vector<const ServiceEndpoint*>& endpoints)
    : host_(host), label_(label), httpClient_(std::move(label), TokenHostsOf(endpoints)) {}

RestServiceBase::RestServiceBase(engine::Ref<engine::Component> host, std::string label,
                                 const DeploymentSettings& settings, std::string_view service,
                                 std::string serviceName)
    : RestServiceBase(host, std::move(label), {settings.Service(service)}) {
  service_ = ServiceOf(settings, service, std::move(serviceName));
}

RestServiceBase::Service RestServiceBase::ServiceOf(const DeploymentSettings& settings,
                                                    std::string_view service, std::string name) {
  Service found{std::nullopt, std::move(name)};
  if (const ServiceEndpoint* endpoint = settings.Service(service)) found.endpoint = *endpoint;
  return found;
}

const ServiceEndpoint* RestServiceBase::EndpointFor(Service& service, const Failed& onFailed) {
  // Checked before the endpoint, so a missing service is neither logged nor reported to the caller
  // while calls are off.
  if (GameConfig::IS_CALL_API_REQUEST < 1) return nullptr;
  if (service.endpoint) return &*service.endpoint;
  if (!service.reportedMissing)
    engine::Log::Warning(service.name + " unreachable: the deployment names no server for it");
  // The flag silences only the log; a later call still runs onFailed.
  service.reportedMissing = true;
  if (onFailed) engine::Guarded(label_.c_str(), onFailed);
  return nullptr;
}

RestServiceBase::Failure RestServiceBase::Adapt(Failed onFailed) {
  // An empty callback stays empty so that Fail can test for it; wrapped, it would pass that test
  // and throw std::bad_function_call when run.
  if (!onFailed) return {};
  return [onFailed = std::move(onFailed)](const RequestError&) { onFailed(); };
}

HttpPairs RestServiceBase::TokenHeaders(const ServiceEndpoint& endpoint) {
  return {{WebHttpClient::kTokenHeader, endpoint.token}};
}

bool RestServiceBase::MaySend() const {
  if (GameConfig::IS_CALL_API_REQUEST < 1) return false;
  if (host_) return true;
  engine::Log::Warning(label_ + ": no host to run requests on");
  return false;
}

void RestServiceBase::Fail(std::string_view label, const RequestError& error, const Failure& onFailed) {
  DebugLogger::LogError(std::string(label) + ": " + error.message +
                        (error.statusCode ? " (status " + std::to_string(error.statusCode) + ")" : ""));
  if (onFailed) engine::Guarded(std::string(label).c_str(), [&] { onFailed(error); });
}

}  // namespace tapline
