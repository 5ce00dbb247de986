#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/data/record_json.h"
#include "game/core/debug_logger.h"
#include "game/core/deployment_settings.h"
#include "game/net/http/i_cachable_request.h"
#include "game/net/http/web_http_client.h"
#include "game/net/http_response.h"

namespace tapline {

// The base of the server clients: runs a request routine of its WebHttpClient on the host and turns the
// outcome into exactly one callback, the typed record read whole from a 2xx body or the failure (no
// answer, an error status, a body that is no such record). While server calls are off
// (GameConfig::IS_CALL_API_REQUEST below 1) nothing is sent and neither callback runs; callers that wait
// bound their own wait.
class RestServiceBase {
 public:
  using Failure = std::function<void(const RequestError&)>;
  // The failure callback of the clients' own calls, which need no reason.
  using Failed = std::function<void()>;

  RestServiceBase(const RestServiceBase&) = delete;
  RestServiceBase& operator=(const RestServiceBase&) = delete;
  virtual ~RestServiceBase() = default;

  // What a finished exchange gives: `onSuccess` with the record read from `text`, else `onFailed`.
  template <engine::DescribedRecord T>
  static void Deliver(std::string_view label, std::string_view text,
                      const std::function<void(const T&)>& onSuccess, const Failure& onFailed);

 protected:
  // The token goes only to the hosts of `endpoints`; an endpoint that is absent adds none.
  RestServiceBase(engine::Ref<engine::Component> host, std::string label,
                  const std::vector<const ServiceEndpoint*>& endpoints);

  // A client of one service of the deployment, named `serviceName` in the log ("Support service"); the
  // token goes only to that service's host.
  RestServiceBase(engine::Ref<engine::Component> host, std::string label, const DeploymentSettings& settings,
                  std::string_view service, std::string serviceName);

  // One service of the deployment that a client calls, with whether its absence was logged.
  struct Service {
    std::optional<ServiceEndpoint> endpoint;
    std::string name;
    bool reportedMissing = false;
  };
  static Service ServiceOf(const DeploymentSettings& settings, std::string_view service, std::string name);

  // A call of `service` (the client's own unless named) at its address + `path`, with its token: a GET
  // with `query`, a POST of `body`, or a POST of a multipart form; the answer is read as T. Nothing is sent
  // while server calls are off; when the deployment names no such service, `onFailed` runs at once (logged
  // once per service).
  template <engine::DescribedRecord T>
  void GetFromService(Service& service, const std::string& path, HttpPairs query,
                      std::function<void(const T&)> onSuccess, Failed onFailed);
  template <engine::DescribedRecord T>
  void GetFromService(const std::string& path, HttpPairs query, std::function<void(const T&)> onSuccess,
                      Failed onFailed) {
    GetFromService<T>(service_, path, std::move(query), std::move(onSuccess), std::move(onFailed));
  }
  template <engine::DescribedRecord T, engine::DescribedRecord Body>
  void PostToService(Service& service, const std::string& path, const Body& body,
                     std::function<void(const T&)> onSuccess, Failed onFailed);
  template <engine::DescribedRecord T, engine::DescribedRecord Body>
  void PostToService(const std::string& path, const Body& body, std::function<void(const T&)> onSuccess,
                     Failed onFailed) {
    PostToService<T>(service_, path, body, std::move(onSuccess), std::move(onFailed));
  }
  template <engine::DescribedRecord T>
  void PostFormToService(Service& service, const std::string& path, engine::MultipartForm form,
                         std::function<void(const T&)> onSuccess, Failed onFailed);

  // The service's endpoint for a call; null while server calls are off (silently), or when the deployment
  // names no such service (then `onFailed` runs at once; logged once per service).
  const ServiceEndpoint* EndpointFor(Service& service, const Failed& onFailed);
  static Failure Adapt(Failed onFailed);
  // Starts `request` on the host: its first step, which sends, runs inside this call.
  template <engine::DescribedRecord T>
  void SendRequest(engine::Routine request, std::function<void(const T&)> onSuccess, Failure onFailed);
  // The cached form: a kept answer of `cachable` goes to `onSuccess` at once and nothing is sent; otherwise
  // `request` goes as above and its answer is kept before `onSuccess` sees it.
  template <engine::DescribedRecord T>
  void SendRequest(std::shared_ptr<ICachableRequest<T>> cachable, engine::Routine request,
                   std::function<void(const T&)> onSuccess, Failure onFailed);
  // The headers of a call to `endpoint`: its token as "cloudToken".
  static HttpPairs TokenHeaders(const ServiceEndpoint& endpoint);
  const WebHttpClient& httpClient() const { return httpClient_; }

 private:
  // False (logged once per label) when the host is gone; silent while calls are off.
  bool MaySend() const;
  static void Fail(std::string_view label, const RequestError& error, const Failure& onFailed);

  engine::Ref<engine::Component> host_;
  std::string label_;
  WebHttpClient httpClient_;
  Service service_;
};

template <engine::DescribedRecord T>
void RestServiceBase::Deliver(std::string_view label, std::string_view text,
                              const std::function<void(const T&)>& onSuccess, const Failure& onFailed) {
  engine::Result<T> record = engine::FromJson<T>(text);
  if (!record) {
    // Logged whatever the debug flag: an answer the game cannot read needs looking at.
    engine::Log::Warning(std::string(label) + ": unreadable answer: " + record.ErrorMessage());
    Fail(label, RequestError{"unreadable answer: " + record.ErrorMessage(), 200, std::string(text)},
         onFailed);
    return;
  }
  if (onSuccess) engine::Guarded(std::string(label).c_str(), [&] { onSuccess(record.Value()); });
}

template <engine::DescribedRecord T>
void RestServiceBase::SendRequest(engine::Routine request, std::function<void(const T&)> onSuccess,
                                  Failure onFailed) {
  if (!MaySend()) return;
  auto deliver = [label = label_, onSuccess = std::move(onSuccess), onFailed](const HttpResponse& response) {
    Deliver<T>(label, response.text, onSuccess, onFailed);
  };
  auto fail = [label = label_, onFailed](const RequestError& error) { Fail(label, error, onFailed); };
  host_.Get()->StartCoroutine(WebHttpClient::Finish(std::move(request), std::move(deliver), std::move(fail)));
}

template <engine::DescribedRecord T>
void RestServiceBase::SendRequest(std::shared_ptr<ICachableRequest<T>> cachable, engine::Routine request,
                                  std::function<void(const T&)> onSuccess, Failure onFailed) {
  if (cachable && onSuccess && cachable->HasCache()) {
    const T kept = cachable->LoadCache();
    DebugLogger::Log("LOAD RESPONSE FROM CACHE: " + engine::ToJson(kept).dump(2));
    engine::Guarded(label_.c_str(), [&] { onSuccess(kept); });
    return;
  }
  SendRequest<T>(
      std::move(request),
      [cachable, onSuccess = std::move(onSuccess)](const T& response) {
        if (cachable) cachable->SaveCache(response);
        if (onSuccess) onSuccess(response);
      },
      std::move(onFailed));
}

template <engine::DescribedRecord T>
void RestServiceBase::GetFromService(Service& service, const std::string& path, HttpPairs query,
                                     std::function<void(const T&)> onSuccess, Failed onFailed) {
  const ServiceEndpoint* endpoint = EndpointFor(service, onFailed);
  if (!endpoint) return;
  SendRequest<T>(httpClient_.Get(endpoint->url + path, TokenHeaders(*endpoint), std::move(query)),
                 std::move(onSuccess), Adapt(std::move(onFailed)));
}

template <engine::DescribedRecord T, engine::DescribedRecord Body>
void RestServiceBase::PostToService(Service& service, const std::string& path, const Body& body,
                                    std::function<void(const T&)> onSuccess, Failed onFailed) {
  const ServiceEndpoint* endpoint = EndpointFor(service, onFailed);
  if (!endpoint) return;
  SendRequest<T>(httpClient_.Post(endpoint->url + path, body, TokenHeaders(*endpoint)), std::move(onSuccess),
                 Adapt(std::move(onFailed)));
}

template <engine::DescribedRecord T>
void RestServiceBase::PostFormToService(Service& service, const std::string& path, engine::MultipartForm form,
                                        std::function<void(const T&)> onSuccess, Failed onFailed) {
  const ServiceEndpoint* endpoint = EndpointFor(service, onFailed);
  if (!endpoint) return;
  SendRequest<T>(httpClient_.PostForm(endpoint->url + path, std::move(form), TokenHeaders(*endpoint)),
                 std::move(onSuccess), Adapt(std::move(onFailed)));
}

}  // namespace tapline
