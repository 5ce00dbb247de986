#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/result.h"
#include "engine/net/download_handler.h"
#include "engine/net/host_policy.h"
#include "engine/net/http_types.h"
#include "engine/net/multipart_form.h"

namespace engine {

class HttpTransfer;

// One HTTP(S) request: set it up, Send() it, wait on the returned operation (`co_yield Wait::For(op)`),
// then read the outcome. The current World's NetworkSystem runs it; the network never blocks a frame (a
// finished body is written to its file, or decoded as a texture or bundle, on the main thread; audio
// decodes on a worker).
//
// Setters apply before Send; afterwards they are logged and ignored. Bodies are UTF-8 where they are text.
// A request dropped while in flight is aborted (Dispose), so a routine that stops takes its request with it.
// A moved-from request may only be assigned or destroyed.
class WebRequest {
 public:
  explicit WebRequest(std::string url, HttpMethod method = HttpMethod::Get);
  ~WebRequest();
  WebRequest(WebRequest&& other) noexcept;
  WebRequest& operator=(WebRequest&& other) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  static WebRequest Get(std::string url);
  static WebRequest Post(std::string url, std::string text, std::string contentType);
  static WebRequest PostJson(std::string url, std::string json);
  static WebRequest PostForm(std::string url, MultipartForm form);
  static WebRequest Put(std::string url, std::vector<uint8_t> bytes, std::string contentType);
  static WebRequest Delete(std::string url);
  // GETs with a handler of the fixed list (see DownloadHandlerFile and asset_download_handlers.h).
  static WebRequest GetFile(std::string url, std::filesystem::path path, std::filesystem::path root);
  static WebRequest GetTexture(std::string url);
  // The clip is named after the URL's file name without its extension.
  static WebRequest GetAudioClip(std::string url);
  // `expectedSha256`, when given, must match the body before it is opened.
  static WebRequest GetAssetBundle(std::string url, std::string expectedSha256 = "");

  void SetUrl(std::string url);
  const std::string& GetUrl() const;
  void SetMethod(HttpMethod method);
  HttpMethod GetMethod() const;

  // Replaces a header of the same name (ASCII case aside). Refuses names that are not HTTP tokens, values
  // with CR, LF or NUL, and the headers the transport owns (Host, Content-Length, Transfer-Encoding).
  Status SetRequestHeader(std::string name, std::string value);
  // A header that carries a secret (the game's token): sent on a hop only when `policy` allows that hop's
  // URL, so it never goes to another host, over plain http, or along a redirect off the allowed hosts.
  Status SetSecretHeader(std::string name, std::string value, HostPolicy policy);

  // The raw upload body and its Content-Type (unless a Content-Type header was set); an empty type sends
  // the body with no Content-Type at all.
  void SetUploadBytes(std::vector<uint8_t> bytes, std::string contentType);
  void SetUploadText(std::string text, std::string contentType = "text/plain; charset=utf-8");
  void SetJsonBody(std::string json) { SetUploadText(std::move(json), "application/json"); }
  // A multipart/form-data body instead of a raw one.
  void SetForm(MultipartForm form);

  // The memory handler is the default.
  void SetDownloadHandler(std::unique_ptr<DownloadHandler> handler);
  // For the whole request, redirects included; non-positive values restore the 15 s default.
  void SetTimeout(double seconds);
  // Above 0: the request fails only once no byte has come for this long (a large download on a slow but
  // living connection goes on), in place of the whole-request time-out.
  void SetStallTimeout(double seconds);
  // Redirects followed before the request fails; 0 follows none, so a 3xx answer is a ProtocolError.
  void SetRedirectLimit(int limit);
  // For a URL whose host or path carries a secret: log lines name the request `name` instead, and leave
  // out the transport's error text, which can quote the host.
  void SetLogName(std::string name);

  // Starts the request. Sending twice returns the same operation.
  AsyncOperationPtr Send();
  // Stops a request in flight: it is then done, a ConnectionError "Request aborted".
  void Abort();
  // Aborts, and frees the bodies and the download handler.
  void Dispose();

  bool IsDone() const;
  // 0 to 1: the share of the body received, when its length is known; 1 once done.
  float Progress() const;
  RequestOutcome Outcome() const;
  bool Succeeded() const { return Outcome() == RequestOutcome::Success; }
  // Why it failed, in words for a log (never the URL's query); empty on success.
  const std::string& ErrorText() const;
  // The final response's status; 0 when none came.
  long StatusCode() const;
  const HttpHeaders& ResponseHeaders() const;
  std::optional<std::string> ResponseHeader(std::string_view name) const;
  std::string Text() const;
  const std::vector<uint8_t>& Bytes() const;

  DownloadHandler& Handler();
  // The handler as an H, or null when it is of another kind.
  template <class H>
  H* HandlerAs() {
    return dynamic_cast<H*>(&Handler());
  }

 private:
  bool Editable(const char* what) const;

  std::shared_ptr<HttpTransfer> transfer_;
};

}  // namespace engine
