/*
 * Builds the coroutines that carry one web request each, and the step that turns their last item
 * into a callback. The public calls copy the label and token hosts into a routine; once stepped,
 * it sets up certificate trust, attaches the headers, sends, and ends on what Outcome makes of the
 * result. Finish drives such a routine and passes its other items on until the HttpResponse or
 * RequestError appears.
 */
#include "game/net/http/web_http_client.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/net/web_request.h"
#include "game/core/debug_logger.h"
#include "game/net/http/server_trust.h"
#include "game/net/http_response.h"

namespace tapline {
namespace {

// HTTP header names ignore case, so "CloudToken" from a caller must count as the token too;
// compared exactly, it would go out as an ordinary header with no host check.
bool IsTokenHeader(std::string_view name) {
  if (name.size() != std::string_view(WebHttpClient::kTokenHeader).size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) !=
        std::tolower(static_cast<unsigned char>(WebHttpClient::kTokenHeader[i])))
      return false;
  return true;
}

// A refused header is logged by name only; its value may be the token.
void SetHeaders(engine::WebRequest& request, const HttpPairs& headers, const engine::HostPolicy& tokenHosts,
                const std::string& label) {
  for (const auto& [name, value] : headers) {
    engine::Status set = IsTokenHeader(name) ? request.SetSecretHeader(name, value, tokenHosts)
                                             : request.SetRequestHeader(name, value);
    if (!set) engine::Log::Warning(label + ": header " + name + " not sent");
  }
}

// The one item a finished request ends with.
engine::YieldValue Outcome(const engine::WebRequest& request, const char* connectionError) {
  const long status = request.StatusCode();
  if (request.Succeeded())
    return engine::YieldValue(HttpResponse{status, request.Text(), request.Bytes(), false});
  // Status 0 means no answer came, so there is no body to keep. A 404 falls through to the
  // protocol error below, with status 404 and the server's text.
  if (status == 0) return engine::YieldValue(RequestError{connectionError, 0, {}});
  return engine::YieldValue(RequestError{WebHttpClient::kProtocolError, status, request.Text()});
}

// Parameters are taken by value because the body runs only once stepped, when the caller's
// arguments may be gone; a reference would dangle.
engine::Routine GetCor(std::string label, std::string url, std::optional<HttpPairs> headers,
                       std::optional<HttpPairs> queries, engine::HostPolicy tokenHosts) {
  DebugLogger::Log(label + " :: fullUrl = " + WebHttpClient::ForLog(url, queries));
  // Has to come before Send, which makes the connection the certificate bundle is for.
  TrustDeploymentCertificate();
  engine::WebRequest request(WebHttpClient::WithQuery(url, queries));
  if (headers) SetHeaders(request, *headers, tokenHosts, label);
  (void)request.Send();
  while (!request.IsDone()) co_yield engine::YieldValue(DownloadProgress{request.Progress()});
  co_yield Outcome(request, WebHttpClient::kConnectionError);
}

engine::Routine SendCor(std::string label, engine::HttpMethod method, std::string url, std::string json,
                        HttpPairs headers, engine::HostPolicy tokenHosts) {
  // Logged before the address is moved into the request. A PUT leaves no line here.
  if (method == engine::HttpMethod::Post) engine::Log::Info(label + " :: POST " + engine::Url::ForLog(url));
  TrustDeploymentCertificate();
  engine::WebRequest request(std::move(url), method);
  SetHeaders(request, headers, tokenHosts, label);
  // A POST says JSON after the caller's headers, so a content type of theirs cannot stand; a PUT names no
  // type of its own.
  const bool post = method == engine::HttpMethod::Post;
  if (post) (void)request.SetRequestHeader("Content-Type", "application/json");
  request.SetUploadText(std::move(json), post ? "application/json" : "");
  // One wait covers the whole transfer, so a POST or PUT yields no DownloadProgress on the way,
  // unlike GetCor.
  co_yield engine::Wait::For(request.Send());
  co_yield Outcome(request,
                   method == engine::HttpMethod::Put ? "Connection error" : WebHttpClient::kConnectionError);
}

engine::Routine PostFormCor(std::string label, std::string url, engine::MultipartForm form, HttpPairs headers,
                            engine::HostPolicy tokenHosts) {
  engine::Log::Info(label + " :: POST " + engine::Url::ForLog(url));
  TrustDeploymentCertificate();
  engine::WebRequest request = engine::WebRequest::PostForm(std::move(url), std::move(form));
  SetHeaders(request, headers, tokenHosts, label);
  co_yield engine::Wait::For(request.Send());
  co_yield Outcome(request, WebHttpClient::kConnectionError);
}

}  // namespace

WebHttpClient::WebHttpClient(std::string label, engine::HostPolicy tokenHosts)
    : label_(std::move(label)), tokenHosts_(std::move(tokenHosts)) {}

// label_ and tokenHosts_ are copied into the routine, so it does not depend on this client staying
// alive.
engine::Routine WebHttpClient::Get(std::string url, std::optional<HttpPairs> headers,
                                   std::optional<HttpPairs> queries) const {
  return GetCor(label_, std::move(url), std::move(headers), std::move(queries), tokenHosts_);
}

engine::Routine WebHttpClient::Send(engine::HttpMethod method, std::string url, std::string json,
                                    HttpPairs headers) const {
  return SendCor(label_, method, std::move(url), std::move(json), std::move(headers), tokenHosts_);
}

engine::Routine WebHttpClient::PostForm(std::string url, engine::MultipartForm form,
                                        HttpPairs headers) const {
  return PostFormCor(label_, std::move(url), std::move(form), std::move(headers), tokenHosts_);
}

// The request routine is held by value, so dropping this one drops it too. If it runs out without
// a response or an error, neither callback is called.
engine::Routine WebHttpClient::Finish(engine::Routine request,
                                      std::function<void(const HttpResponse&)> onResponse,
                                      std::function<void(const RequestError&)> onError) {
  while (request.MoveNext()) {
    const engine::RoutineItem& item = request.Current();
    if (const engine::YieldValue* value = item.Get<engine::YieldValue>()) {
      if (const HttpResponse* response = value->As<HttpResponse>()) {
        // `response` points into the current item, so the request must not be stepped again before
        // the callback is done.
        onResponse(*response);
        co_return;
      }
      if (const RequestError* error = value->As<RequestError>()) {
        onError(*error);
        co_return;
      }
    }
    co_yield engine::Wait::Same(item);
  }
}

// With base "/top" and the pair q = "a b" the result is "/top?q=a%20b". `base` must bring no query
// of its own, since a "?" is added whenever there is a list.
std::string WebHttpClient::WithQuery(std::string_view base, const std::optional<HttpPairs>& queries) {
  std::string url(base);
  if (!queries) return url;
  url += '?';
  for (size_t i = 0; i < queries->size(); ++i) {
    if (i > 0) url += '&';
    url += (*queries)[i].first;
    url += '=';
    url += engine::Url::EscapeQueryValue((*queries)[i].second);
  }
  return url;
}

// The pair q = "a b" becomes "q=***", so a log still shows which parameters were sent.
std::string WebHttpClient::ForLog(std::string_view base, const std::optional<HttpPairs>& queries) {
  std::string url = engine::Url::ForLog(base);
  if (!queries) return url;
  url += '?';
  for (size_t i = 0; i < queries->size(); ++i) {
    if (i > 0) url += '&';
    url += (*queries)[i].first + "=***";
  }
  return url;
}

}  // namespace tapline
