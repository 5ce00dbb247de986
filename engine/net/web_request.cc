/*
 * Builds a web request around an HttpTransfer that it shares with whoever runs it. The factories
 * and setters fill the transfer's RequestSetup until Send marks it sent; from then on the setters
 * change nothing and log a warning. Send passes the transfer to the current World's NetworkSystem
 * and returns it as the operation to wait on, and the getters read their results straight from it.
 * Dispose, which the destructor calls too, aborts the transfer and drops its body, form and
 * handler.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/net/asset_download_handlers.h"
#include "engine/net/http_transfer.h"
#include "engine/net/network_system.h"
#include "engine/net/url.h"
#include "engine/text/ascii.h"
#include "engine/text/strings.h"

namespace engine {

namespace {

bool IsTokenChar(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

Status CheckHeader(const std::string& name, const std::string& value) {
  if (name.empty()) return Error{"a header needs a name"};
  for (char c : name)
    if (!IsTokenChar(c))
      return Error{"header name " + Strings::QuoteForMessage(name) + " is not an HTTP token"};
  // A value set by hand could contradict the host or the body length actually sent.
  for (const char* owned : {"Host", "Content-Length", "Transfer-Encoding"}) {
    if (EqualsAsciiIgnoreCase(name, owned)) return Error{"header " + name + " is set by the transport"};
  }
  // The explicit length 3 keeps the NUL in the searched set. A line break inside a value could
  // otherwise begin a header of its own.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
    return Error{"the value of header " + name + " holds a line break or NUL"};
  }
  return OkStatus();
}

void RemoveNamed(RequestSetup& setup, std::string_view name) {
  // Clears both lists, so a name set first as a plain header and then as a secret one is kept
  // once, with the later value.
  std::erase_if(setup.headers, [&](const HttpHeader& h) { return EqualsAsciiIgnoreCase(h.name, name); });
  std::erase_if(setup.secrets,
                [&](const RequestSetup::Secret& s) { return EqualsAsciiIgnoreCase(s.header.name, name); });
}

}  // namespace

// The transfer is shared so that it can outlive this object, for example in the operation pointer
// that Send returned.
WebRequest::WebRequest(std::string url, HttpMethod method) : transfer_(std::make_shared<HttpTransfer>()) {
  transfer_->Setup().url = std::move(url);
  transfer_->Setup().method = method;
}

WebRequest::~WebRequest() {
  Dispose();
}

// The moved-from request holds no transfer; after this it may only be aborted, disposed of,
// assigned to or destroyed.
WebRequest::WebRequest(WebRequest&& other) noexcept : transfer_(std::move(other.transfer_)) {}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    // The request being replaced is ended first, or it could go on running with no WebRequest left
    // to abort it.
    Dispose();
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

WebRequest WebRequest::Get(std::string url) {
  return WebRequest(std::move(url));
}

WebRequest WebRequest::Post(std::string url, std::string text, std::string contentType) {
  WebRequest request(std::move(url), HttpMethod::Post);
  request.SetUploadText(std::move(text), std::move(contentType));
  return request;
}

WebRequest WebRequest::PostJson(std::string url, std::string json) {
  WebRequest request(std::move(url), HttpMethod::Post);
  request.SetJsonBody(std::move(json));
  return request;
}

WebRequest WebRequest::PostForm(std::string url, MultipartForm form) {
  WebRequest request(std::move(url), HttpMethod::Post);
  request.SetForm(std::move(form));
  return request;
}

WebRequest WebRequest::Put(std::string url, std::vector<uint8_t> bytes, std::string contentType) {
  WebRequest request(std::move(url), HttpMethod::Put);
  request.SetUploadBytes(std::move(bytes), std::move(contentType));
  return request;
}

WebRequest WebRequest::Delete(std::string url) {
  return WebRequest(std::move(url), HttpMethod::Delete);
}

WebRequest WebRequest::GetFile(std::string url, std::filesystem::path path, std::filesystem::path root) {
  WebRequest request(std::move(url));
  request.SetDownloadHandler(std::make_unique<DownloadHandlerFile>(std::move(path), std::move(root)));
  return request;
}

WebRequest WebRequest::GetTexture(std::string url) {
  WebRequest request(std::move(url));
  request.SetDownloadHandler(std::make_unique<DownloadHandlerTexture>());
  return request;
}

WebRequest WebRequest::GetAudioClip(std::string url) {
  // The clip is named after the path alone, so "/sounds/hit.ogg?v=2" gives "hit". The URL is
  // parsed before it is moved into the request; one that does not parse gives an empty name, not
  // an error here.
  const Result<Uri> uri = Url::Parse(url);
  std::string name = uri ? Files::FileNameWithoutExtension(uri->path) : std::string();
  WebRequest request(std::move(url));
  request.SetDownloadHandler(std::make_unique<DownloadHandlerAudioClip>(std::move(name)));
  return request;
}

WebRequest WebRequest::GetAssetBundle(std::string url, std::string expectedSha256) {
  BundleOpenOptions options;
  // The expected hash goes to the bundle handler's open options, not into the request's own setup.
  options.expectedSha256 = std::move(expectedSha256);
  WebRequest request(std::move(url));
  request.SetDownloadHandler(std::make_unique<DownloadHandlerAssetBundle>(std::move(options)));
  return request;
}

bool WebRequest::Editable(const char* what) const {
  if (!transfer_->Sent()) return true;
  Log::Warning(std::string("Web request already sent: ") + what + " ignored");
  return false;
}

void WebRequest::SetUrl(std::string url) {
  if (Editable("SetUrl")) transfer_->Setup().url = std::move(url);
}

const std::string& WebRequest::GetUrl() const {
  return transfer_->Setup().url;
}

void WebRequest::SetMethod(HttpMethod method) {
  if (Editable("SetMethod")) transfer_->Setup().method = method;
}

HttpMethod WebRequest::GetMethod() const {
  return transfer_->Setup().method;
}

Status WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (!Editable("SetRequestHeader")) return Error{"request already sent"};
  // Checked before the old entry is removed, so a refused value leaves the former header in place.
  if (Status checked = CheckHeader(name, value); !checked) return checked;
  RemoveNamed(transfer_->Setup(), name);
  transfer_->Setup().headers.push_back({std::move(name), std::move(value)});
  return OkStatus();
}

Status WebRequest::SetSecretHeader(std::string name, std::string value, HostPolicy policy) {
  if (!Editable("SetSecretHeader")) return Error{"request already sent"};
  if (Status checked = CheckHeader(name, value); !checked) return checked;
  RemoveNamed(transfer_->Setup(), name);
  // Kept apart from the plain headers because it carries its HostPolicy with it.
  transfer_->Setup().secrets.push_back({{std::move(name), std::move(value)}, std::move(policy)});
  return OkStatus();
}

void WebRequest::SetUploadBytes(std::vector<uint8_t> bytes, std::string contentType) {
  if (!Editable("SetUploadBytes")) return;
  transfer_->Setup().body = std::move(bytes);
  transfer_->Setup().bodyType = std::move(contentType);
  // Body and form exclude each other: the one set last clears the other.
  transfer_->Setup().form.reset();
}

void WebRequest::SetUploadText(std::string text, std::string contentType) {
  SetUploadBytes(std::vector<uint8_t>(text.begin(), text.end()), std::move(contentType));
}

void WebRequest::SetForm(MultipartForm form) {
  if (!Editable("SetForm")) return;
  transfer_->Setup().form = std::move(form);
  transfer_->Setup().body.reset();
  transfer_->Setup().bodyType.clear();
}

void WebRequest::SetDownloadHandler(std::unique_ptr<DownloadHandler> handler) {
  if (!Editable("SetDownloadHandler")) return;
  // A null handler becomes a plain DownloadHandler, so Handler, Text and Bytes have an object to
  // work on.
  transfer_->Setup().handler = handler ? std::move(handler) : std::make_unique<DownloadHandler>();
}

void WebRequest::SetTimeout(double seconds) {
  // Zero, a negative value or NaN means the default, not a request without a limit.
  if (Editable("SetTimeout"))
    transfer_->Setup().timeoutSeconds = seconds > 0 ? seconds : kDefaultRequestTimeoutSeconds;
}

void WebRequest::SetStallTimeout(double seconds) {
  // Negative values count as 0; unlike in SetTimeout, no default steps in.
  if (Editable("SetStallTimeout")) transfer_->Setup().stallSeconds = std::max(0.0, seconds);
}

void WebRequest::SetRedirectLimit(int limit) {
  if (Editable("SetRedirectLimit")) transfer_->Setup().redirectLimit = limit > 0 ? limit : 0;
}

void WebRequest::SetLogName(std::string name) {
  if (Editable("SetLogName")) transfer_->Setup().logName = std::move(name);
}

AsyncOperationPtr WebRequest::Send() {
  if (transfer_->Sent()) {
    Log::Warning("Web request sent twice: the first send stands");
    return transfer_;
  }
  // Marked before it starts, so the setup is frozen even when the transfer fails at once for want
  // of a World.
  transfer_->MarkSent();
  if (!World::HasCurrent()) {
    // The caller still gets an operation, one that has failed, rather than a null pointer.
    transfer_->Fail("no World runs web requests");
  } else {
    World::Current().Service<NetworkSystem>().Start(transfer_);
  }
  return transfer_;
}

void WebRequest::Abort() {
  // A transfer without a runner has nothing to cancel, so Abort does nothing before Send.
  if (transfer_ && transfer_->runner) transfer_->runner->Cancel(*transfer_, "Request aborted");
}

void WebRequest::Dispose() {
  if (!transfer_) return;
  // Abort comes first, so a running transfer is cancelled before its body and handler are taken
  // away. The fresh plain handler below keeps Text and Bytes callable afterwards.
  Abort();
  RequestSetup& setup = transfer_->Setup();
  setup.body.reset();
  setup.form.reset();
  setup.handler = std::make_unique<DownloadHandler>();
}

bool WebRequest::IsDone() const {
  return transfer_->IsDone();
}
float WebRequest::Progress() const {
  return transfer_->Progress();
}
RequestOutcome WebRequest::Outcome() const {
  return transfer_->Outcome();
}
const std::string& WebRequest::ErrorText() const {
  return transfer_->ErrorText();
}
long WebRequest::StatusCode() const {
  return transfer_->StatusCode();
}
const HttpHeaders& WebRequest::ResponseHeaders() const {
  return transfer_->ResponseHeaders();
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
  return FindHeader(transfer_->ResponseHeaders(), name);
}

std::string WebRequest::Text() const {
  return transfer_->Handler().Text();
}
// The bytes belong to the handler, so the reference must not be kept past Dispose, which replaces
// it.
const std::vector<uint8_t>& WebRequest::Bytes() const {
  return transfer_->Handler().Bytes();
}
// Editable does not guard the handler's own settings, so make them before Send, as
// ServerRemoteConfig does with its byte cap.
DownloadHandler& WebRequest::Handler() {
  return transfer_->Handler();
}

}  // namespace engine
