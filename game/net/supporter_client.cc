/*
 * Sends two calls to the support service and hands each answer to one of two callbacks. A call
 * first asks SendingHost whether it may go out, then builds the request, adds the token and starts
 * SendCor on the host. SendCor waits for the end of the request and passes the body to Deliver, or
 * the error to Fail. The public Deliver methods enter at that last step, with a body and no
 * request.
 */
#include "game/net/supporter_client.h"

#include <utility>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/data/record_json.h"
#include "engine/net/host_policy.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "game/core/game_config.h"

namespace tapline {
namespace {

template <class Response>
void Deliver(const char* what, std::string_view body, const std::function<void(const Response&)>& done,
             const std::function<void()>& failed) {
  const std::string where = std::string("SupporterClient.") + what;
  engine::Result<Response> response = engine::FromJson<Response>(body);
  if (response) {
    // A body that reads well ends here even when no `done` was given, so `failed` does not run for
    // it.
    if (done) engine::Guarded(where.c_str(), [&] { done(response.Value()); });
    return;
  }
  engine::Log::Warning(where + ": unreadable answer: " + response.ErrorMessage());
  if (failed) engine::Guarded(where.c_str(), failed);
}

// For calls that have no body to read: those that were not sent and those without a usable answer.
void Fail(const char* what, const std::string& why, const std::function<void()>& failed) {
  const std::string where = std::string("SupporterClient.") + what;
  engine::Log::Warning(where + ": " + why);
  if (failed) engine::Guarded(where.c_str(), failed);
}

// The token goes along only to the service's own host.
void AddToken(engine::WebRequest& request, const std::string& baseUrl, const std::string& token) {
  // When the base address does not parse, the request still goes out, without the token.
  engine::Result<engine::Uri> base = engine::Url::Parse(baseUrl);
  if (!base) return;
  if (engine::Status set = request.SetSecretHeader("cloudToken", token, engine::HostPolicy{base->host}); !set)
    engine::Log::Warning("SupporterClient: token not sent: " + set.ErrorMessage());
}

// A GET answer is read only when it succeeded; a POST answer body is read whatever its status, as the
// servers put their own failure into it.
template <class Response>
engine::Routine SendCor(const char* what, engine::WebRequest request, bool readAnyStatus,
                        std::function<void(const Response&)> done, std::function<void()> failed) {
  // `what` is held as a bare pointer across this wait, so it must outlive the routine; the calls
  // pass string literals. The request and both callbacks are taken by value for the same reason.
  co_yield engine::Wait::For(request.Send());
  // With status 500, a POST body still goes to Deliver, while a GET goes to Fail. A POST without
  // any status has no answer to read and fails too.
  const bool answered = request.Succeeded() || (readAnyStatus && request.StatusCode() > 0);
  if (answered)
    Deliver<Response>(what, request.Text(), done, failed);
  else
    Fail(what, request.ErrorText(), failed);
}

}  // namespace

engine::Component* SupporterClient::SendingHost(const char* what) const {
  engine::Component* host = host_.Get();
  // Switched-off calls return without this method's warning, unlike a missing address or a host
  // that is gone.
  if (GameConfig::IS_CALL_API_REQUEST < 1) return nullptr;
  if (baseUrl.empty() || !host) {
    engine::Log::Warning(std::string("SupporterClient.") + what + ": no service address");
    return nullptr;
  }
  return host;
}

void SupporterClient::GetUserInformation(std::function<void(const GetUserInformationResponse&)> done,
                                         std::function<void()> failed) {
  engine::Component* host = SendingHost("GetUserInformation");
  if (!host) {
    // Runs `failed` before the call returns, so a caller must be ready for it at once.
    Fail("GetUserInformation", "not sent", failed);
    return;
  }
  engine::WebRequest request = engine::WebRequest::Get(
      engine::Url::WithQuery(baseUrl + "/user-information", GetUserInformationRequest().ToQueryParameters()));
  AddToken(request, baseUrl, accessToken);
  host->StartCoroutine(SendCor<GetUserInformationResponse>("GetUserInformation", std::move(request), false,
                                                           std::move(done), std::move(failed)));
}

void SupporterClient::FollowUs(const FollowUsRequest& body, std::function<void(const FollowUsResponse&)> done,
                               std::function<void()> failed) {
  engine::Component* host = SendingHost("FollowUs");
  if (!host) {
    Fail("FollowUs", "not sent", failed);
    return;
  }
  // The body becomes text here, so the caller's record need not live until the answer comes.
  engine::WebRequest request = engine::WebRequest::PostJson(baseUrl + "/follow-us", engine::ToJsonText(body));
  AddToken(request, baseUrl, accessToken);
  host->StartCoroutine(
      SendCor<FollowUsResponse>("FollowUs", std::move(request), true, std::move(done), std::move(failed)));
}

void SupporterClient::DeliverUserInformation(
    std::string_view body, const std::function<void(const GetUserInformationResponse&)>& done,
    const std::function<void()>& failed) {
  Deliver<GetUserInformationResponse>("GetUserInformation", body, done, failed);
}

void SupporterClient::DeliverFollowUs(std::string_view body,
                                      const std::function<void(const FollowUsResponse&)>& done,
                                      const std::function<void()>& failed) {
  Deliver<FollowUsResponse>("FollowUs", body, done, failed);
}

}  // namespace tapline
