/*
 * Fetches the configuration with one GET and passes the outcome to the base class. FetchConfigs
 * sends the request, Poll reposts itself through MainThreadDispatcher until it is done, and Finish
 * ends in ApplyFetched or ApplyFailure. request_ is set just while a fetch runs.
 */
#include "engine/net/server_remote_config.h"

#include <utility>

#include "engine/data/json_value.h"
#include "engine/net/web_request.h"
#include "engine/services/main_thread_dispatcher.h"

namespace engine {

ServerRemoteConfig::ServerRemoteConfig(std::string url)
    : url_(std::move(url)), alive_(std::make_shared<ServerRemoteConfig*>(this)) {}

ServerRemoteConfig::~ServerRemoteConfig() = default;

void ServerRemoteConfig::FetchConfigs(const nlohmann::json& /*userAttributes*/,
                                      const nlohmann::json& /*appAttributes*/) {
  if (request_) return;
  if (url_.empty()) {
    ApplyFailure("no game server is configured for it");
    return;
  }
  request_ = std::make_unique<WebRequest>(WebRequest::Get(url_));
  request_->Handler().SetMaxBytes(kMaxConfigBytes);
  request_->Send();
  // Polled at once, since a request can already be done when Send returns, for example when the
  // network is unreachable.
  Poll();
}

void ServerRemoteConfig::Poll() {
  if (request_->IsDone()) {
    Finish();
    return;
  }
  MainThreadDispatcher::Post("remote config request", [alive = std::weak_ptr<ServerRemoteConfig*>(alive_)] {
    if (const auto self = alive.lock()) (*self)->Poll();
  });
}

void ServerRemoteConfig::Finish() {
  // Moving the request out of the member first lets a new fetch start, even from inside the Apply
  // calls below.
  const std::unique_ptr<WebRequest> request = std::move(request_);
  if (!request->Succeeded()) {
    const bool refused = request->Outcome() == RequestOutcome::ProtocolError;
    ApplyFailure("the game server did not answer (" +
                 (refused ? "status " + std::to_string(request->StatusCode()) : request->ErrorText()) + ")");
    return;
  }
  Result<nlohmann::json> values = ParseJson(request->Text());
  if (!values) {
    ApplyFailure("the game server's answer is no JSON: " + values.ErrorMessage());
    return;
  }
  ApplyFetched(std::move(values).Value());
}

}  // namespace engine
