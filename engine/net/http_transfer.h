#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/log.h"
#include "engine/net/download_handler.h"
#include "engine/net/host_policy.h"
#include "engine/net/http_types.h"
#include "engine/net/multipart_form.h"

typedef void CURL;
struct curl_slist;
struct curl_mime;

namespace engine {

class NetworkSystem;

// What a NetworkSystem applies to every transfer it runs.
struct NetworkSettings {
  bool reachable = true;
  bool allowLoopbackHttp = false;
  std::filesystem::path certificateAuthorityFile;  // empty: the system's roots
};

// What a WebRequest asks for; fixed once sent.
struct RequestSetup {
  struct Secret {
    HttpHeader header;
    HostPolicy policy;
  };

  std::string url;
  HttpMethod method = HttpMethod::Get;
  HttpHeaders headers;
  std::vector<Secret> secrets;
  std::optional<std::vector<uint8_t>> body;
  std::string bodyType;
  std::optional<MultipartForm> form;
  std::unique_ptr<DownloadHandler> handler;
  double timeoutSeconds = kDefaultRequestTimeoutSeconds;
  // Above 0: the request fails once no byte came for this long, and the whole-request limit is off.
  double stallSeconds = 0;
  int redirectLimit = kDefaultRedirectLimit;
  std::string logName;  // set: logs name the request so, never its URL or the transport's error text
};

// The state a WebRequest shares with the NetworkSystem that runs it: one libcurl easy handle, reused hop
// by hop. Redirects are followed here rather than by libcurl, so that every hop passes the https rule
// and the secret headers' host policies again. Main thread only; engine-internal.
class HttpTransfer : public AsyncOperation {
 public:
  HttpTransfer() { setup_.handler = std::make_unique<DownloadHandler>(); }
  ~HttpTransfer() override;
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  bool IsDone() const override { return outcome_ != RequestOutcome::InProgress; }
  float Progress() const override { return IsDone() ? 1.0f : progress_; }

  RequestSetup& Setup() { return setup_; }
  const RequestSetup& Setup() const { return setup_; }
  bool Sent() const { return sent_; }
  void MarkSent() { sent_ = true; }
  RequestOutcome Outcome() const { return outcome_; }
  const std::string& ErrorText() const { return error_; }
  long StatusCode() const { return status_; }
  const HttpHeaders& ResponseHeaders() const { return responseHeaders_; }
  const std::string& FinalUrl() const { return hopUrl_; }
  // Never null: a request without a handler of its own keeps the body in memory.
  DownloadHandler& Handler() { return *setup_.handler; }
  const DownloadHandler& Handler() const { return *setup_.handler; }

  // The NetworkSystem's side. Begin and NextHop return true when the easy handle is ready to be added to
  // the multi handle; otherwise the transfer has finished.
  bool Begin(const NetworkSettings& settings);
  bool NextHop(int curlCode, const NetworkSettings& settings);
  void UpdateProgress();
  // Lets the body take in `bytes` more (at least one chunk) before the transfer pauses, and resumes it
  // when it is paused.
  void AllowBodyBytes(size_t bytes);
  // True while the download handler works on a complete body (the easy handle is gone by then).
  bool Finishing() const { return finishing_ && !IsDone(); }
  void PollCompletion();
  // End the transfer as a ConnectionError, asked for (an abort) or not; its easy handle must be out of
  // the multi handle.
  void Cancel(const std::string& reason);
  void Fail(const std::string& reason);
  CURL* Easy() const { return easy_; }

  NetworkSystem* runner = nullptr;  // set while a NetworkSystem runs it

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  // The handler's Begin for the current response, once.
  bool BeginResponse();

  bool ConfigureHop(const std::string& url, const NetworkSettings& settings);
  void ConfigureMethod();
  bool BuildForm();
  void Settle();
  void Finish(RequestOutcome outcome, std::string error, LogLevel level = LogLevel::kWarning);
  void ReleaseHandles();
  std::string DescribeCurlError(int code) const;

  RequestSetup setup_;
  bool sent_ = false;

  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  curl_mime* mime_ = nullptr;
  char errorBuffer_[256] = {};
  std::chrono::steady_clock::time_point startedAt_;
  std::string hopUrl_;
  HttpMethod hopMethod_ = HttpMethod::Get;
  bool sendBody_ = false;
  int redirects_ = 0;
  bool finishing_ = false;
  std::string handlerError_;  // why a callback stopped the transfer
  size_t headerBytes_ = 0;
  size_t bodyAllowance_ = 0;
  bool bodyAllowanceUntouched_ = false;  // nothing taken since the last AllowBodyBytes
  bool paused_ = false;
  bool begun_ = false;  // the handler has seen the current response's status and headers

  RequestOutcome outcome_ = RequestOutcome::InProgress;
  std::string error_;
  long status_ = 0;
  std::string reason_;
  HttpHeaders responseHeaders_;
  float progress_ = 0;
};

}  // namespace engine
