/*
 * Tracks whether the device is online by sending periodic pings from Update and feeding each
 * outcome to Count. Update only gathers time and starts the coroutine; the verdict changes later,
 * when the ping finishes. A one-off check through checkNetwork shares the ping routine but leaves
 * the counters and the verdict alone.
 */
#include "game/net/network_connection_status.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/net/url.h"
#include "game/core/deployment_settings.h"
#include "game/net/http/web_http_client.h"

namespace tapline {
namespace {

// A ping fails on no answer and on an error status alike.
engine::Routine PingCor(std::string url, std::function<void(bool)> done) {
  const WebHttpClient client("NetworkConnectionStatus", engine::HostPolicy{});
  // The callbacks hold `done` by reference, which works because the parameter lives in the
  // coroutine's frame until the routine ends.
  co_yield WebHttpClient::Finish(
      client.Get(std::move(url), std::nullopt, std::nullopt), [&done](const HttpResponse&) { done(true); },
      [&done](const RequestError&) { done(false); });
}

}  // namespace

void NetworkConnectionStatus::Describe(engine::TypeBuilder<NetworkConnectionStatus>& type) {
  type.Field("checkNetworkURL", &NetworkConnectionStatus::checkNetworkURL)
      .Field("checkNetworkTime", &NetworkConnectionStatus::checkNetworkTime)
      .Field("checkNetworkCount", &NetworkConnectionStatus::checkNetworkCount)
      .Field("activeOnEnable", &NetworkConnectionStatus::activeOnEnable);
}

void NetworkConnectionStatus::Start() {
  ins = this;
}

void NetworkConnectionStatus::OnDestroy() {
  // Another instance may have started since and taken over `ins`; the test keeps this one from
  // clearing it.
  if (ins == this) ins = nullptr;
}

void NetworkConnectionStatus::OnEnable() {
  if (activeOnEnable) isChecking = true;
}

const std::string& NetworkConnectionStatus::PingUrl() const {
  return checkNetworkURL.empty() ? DeploymentSettings::Current().pingUrl : checkNetworkURL;
}

void NetworkConnectionStatus::Update() {
  if (!isChecking) return;
  currentTime += engine::Time::DeltaTime();
  if (currentTime <= checkNetworkTime) return;
  currentTime = 0;
  // The ping can outlive this component, so the callback goes through a reference and drops the
  // result once the component is gone.
  const engine::Ref<NetworkConnectionStatus> self(this);
  StartCoroutine(PingCor(PingUrl(), [self](bool answered) {
    if (NetworkConnectionStatus* status = self.Get()) status->Count(answered);
  }));
}

void NetworkConnectionStatus::Count(bool answered) {
  // With a limit of 3, two failures give 1 and 2 and the device still counts as connected; the
  // third takes it offline. One answer in between starts the count again at 0. The limit must be
  // at least 1, since at 0 even an answered ping fails the test below.
  numberError = answered ? 0 : numberError + 1;
  if (numberError < checkNetworkCount) {
    isConnected = true;
    return;
  }
  isConnected = false;
  engine::Log::Warning("CHECKED NETWORK ERROR :: PING URL " + engine::Url::ForLog(PingUrl()));
  isChecking = false;
}

void NetworkConnectionStatus::checkNetwork(std::function<void(bool)> callback) {
  StartCoroutine(PingCor(PingUrl(), std::move(callback)));
}

}  // namespace tapline
