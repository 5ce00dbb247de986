/*
 * Sends a JSON text to the backend callback, or reads a named backup file instead, and reports
 * through one of two callbacks. GetRequest passes the component's own settings to the static
 * SendRequest, which picks the address and method and starts RequestCor on the host component.
 * RequestCor waits for the answer and chooses the callback. Awake keeps a single instance across
 * scenes.
 */
#include "game/net/gs_rest_api.h"

#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/net/web_request.h"
#include "game/net/http/server_trust.h"

namespace tapline {
namespace {

constexpr const char* kContentType = "application/json;charset=utf-8";

engine::Routine RequestCor(engine::WebRequest request, std::function<void(const std::string&)> success,
                           std::function<void()> fail) {
  // The request was moved into this routine's frame, so it lives until the answer has been read.
  co_yield engine::Wait::For(request.Send());
  if (request.Succeeded()) {
    if (success) engine::Guarded("GSRestAPI", [&] { success(request.Text()); });
    co_return;
  }
  // The engine's error text can name the host, which holds the api key.
  if (request.StatusCode() == 0)
    engine::Log::Warning("Error While Sending: no answer from the backend callback");
  else
    engine::Log::Warning("Error While Sending: the backend callback answered " +
                         std::to_string(request.StatusCode()));
  if (fail) engine::Guarded("GSRestAPI", fail);
}

// The text becomes a host label in EndpointUrl; a value other than PREVIEW counts as LIVE.
const char* StageName(ServiceStage stage) {
  return stage == ServiceStage::PREVIEW ? "PREVIEW" : "LIVE";
}

}  // namespace

void GSRestAPI::Describe(engine::TypeBuilder<GSRestAPI>& type) {
  type.Field("isUseBackupServer", &GSRestAPI::isUseBackupServer);
}

void GSRestAPI::Awake() {
  // A later duplicate destroys its own game object and leaves the first instance in place.
  if (Instance && Instance.Get() != this) {
    engine::Destroy(GetGameObject());
    return;
  }
  Instance = engine::Ref<GSRestAPI>(this);
  engine::DontDestroyOnLoad(GetGameObject());
}

std::string GSRestAPI::EndpointUrl(const CallbackSettings& settings, ServiceStage stage) {
  constexpr std::string_view kScheme = "https://";
  std::string_view url = settings.url;
  if (!url.starts_with(kScheme)) return "";
  url.remove_prefix(kScheme.size());
  url = url.substr(0, url.find('/'));
  const size_t first = url.find('.');
  const size_t second = first == std::string_view::npos ? first : url.find('.', first + 1);
  if (second == std::string_view::npos) return "";
  std::string out(kScheme);
  out.append(settings.apiKey).append(".").append(StageName(stage)).append(url.substr(second));
  out.append("/callback/").append(settings.apiKey).append("/").append(settings.credential).append("/");
  out.append(settings.secret);
  return out;
}

// Stage and backup flag are read now, so changing them later does not affect a request already
// started.
void GSRestAPI::GetRequest(std::string json, std::function<void(const std::string&)> successCallback,
                           std::function<void()> failCallback, std::string backupObject) {
  SendRequest(*this, stage, isUseBackupServer, std::move(json), std::move(successCallback),
              std::move(failCallback), std::move(backupObject));
}

void GSRestAPI::SendRequest(engine::Component& host, ServiceStage stage, bool useBackupServer,
                            std::string json, std::function<void(const std::string&)> successCallback,
                            std::function<void()> failCallback, std::string backupObject) {
  const DeploymentSettings& settings = DeploymentSettings::Current();
  // The flag alone is not enough: without a backup object the request still goes to the callback.
  // Once the backup is chosen, a missing file store address fails the request rather than falling
  // back to the callback.
  const bool fromBackup = useBackupServer && !backupObject.empty();
  const std::string url = fromBackup
                              ? (settings.filesUrl.empty() ? "" : settings.filesUrl + "/" + backupObject)
                          : settings.callback ? EndpointUrl(*settings.callback, stage)
                                              : "";
  if (url.empty()) {
    static bool reported = false;
    if (!reported)
      engine::Log::Warning(std::string(fromBackup ? "Backup file store" : "Backend callback") +
                           " unreachable: the deployment names no server for it");
    reported = true;
    // Called before SendRequest returns, unlike a failure of the request itself, which RequestCor
    // reports.
    if (failCallback) engine::Guarded("GSRestAPI", failCallback);
    return;
  }
  TrustDeploymentCertificate();
  engine::WebRequest request(url, fromBackup ? engine::HttpMethod::Get : engine::HttpMethod::Post);
  if (!fromBackup) request.SetUploadText(std::move(json), kContentType);
  (void)request.SetRequestHeader("Content-Type", kContentType);
  // The callback's address contains the key and the secret, so logs get this fixed name instead.
  if (!fromBackup) request.SetLogName("the backend callback");
  host.StartCoroutine(RequestCor(std::move(request), std::move(successCallback), std::move(failCallback)));
}

}  // namespace tapline
