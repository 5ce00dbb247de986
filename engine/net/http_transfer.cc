/*
 * Runs one web request as a chain of hops on a single libcurl easy handle. Begin sets the options
 * that hold for the whole chain, and ConfigureHop those that depend on the current URL. While the
 * multi handle runs, OnHeader and OnBody collect the response and feed the download handler; a
 * callback that must stop the transfer leaves its reason in handlerError_. NextHop then reads the
 * result and either prepares a redirect, ends the request, or lets Settle wait for the handler. An
 * end of the request goes through Finish, which sets the outcome and frees the libcurl objects.
 */
#include "engine/net/http_transfer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/net/curl_library.h"
#include "engine/net/url.h"

namespace engine {

namespace {

// Hostile servers can send endless headers; a real answer needs a few kilobytes.
constexpr size_t kMaxHeaderBytes = 256 * 1024;

// 300 and 304 are not in the list, so they end the request as a ProtocolError like other statuses
// outside 2xx.
bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The result is a view into the caller's buffer, so OnHeader copies what it keeps before it
// returns to libcurl.
std::string_view TrimLine(std::string_view text) {
  while (!text.empty() &&
         (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// libcurl, open once a transfer has begun: Begin refuses to start without it.
const net_detail::CurlApi& Curl() {
  return *net_detail::Curl();
}

// libcurl sends "Name:" as a removal of its own header; "Name;" is how an empty value is sent.
std::string HeaderLine(const HttpHeader& header) {
  return header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
}

}  // namespace

HttpTransfer::~HttpTransfer() {
  ReleaseHandles();
}

bool HttpTransfer::Begin(const NetworkSettings& settings) {
  // Taken once for the whole chain: ConfigureHop subtracts the time since then, so redirects share
  // one time limit.
  startedAt_ = std::chrono::steady_clock::now();
  hopMethod_ = setup_.method;
  // A POST or PUT sends a body even when none was set; ConfigureMethod then gives it length 0.
  sendBody_ =
      setup_.body || setup_.form || setup_.method == HttpMethod::Post || setup_.method == HttpMethod::Put;
  if (!settings.reachable) {
    Fail("network unreachable");
    return false;
  }
  // This has to come before the first use of Curl(), which dereferences the pointer unchecked.
  if (!net_detail::Curl()) {
    Fail("web requests are unavailable: libcurl cannot be opened");
    return false;
  }
  easy_ = Curl().easy_init();
  if (!easy_) {
    Fail("cannot start a transfer");
    return false;
  }
  // NetworkSystem::Step gets from a finished easy handle back to its transfer through this
  // pointer.
  Curl().easy_setopt(easy_, CURLOPT_PRIVATE, this);
  Curl().easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  // libcurl keeps this pointer and those to the callbacks' data, so the object must stay in place
  // and outlive the easy handle.
  Curl().easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  Curl().easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  Curl().easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  Curl().easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
  Curl().easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  Curl().easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
  Curl().easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.certificateAuthorityFile.empty())
    Curl().easy_setopt(easy_, CURLOPT_CAINFO, settings.certificateAuthorityFile.c_str());
  // A proxy from the environment must never see loopback traffic.
  Curl().easy_setopt(easy_, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  Curl().easy_setopt(easy_, CURLOPT_USERAGENT, "Tapline");
  // A stated length above the limit makes libcurl fail with CURLE_FILESIZE_EXCEEDED, which NextHop
  // reports as a DataProcessingError.
  Curl().easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Handler().MaxBytes()));
  if (setup_.form && !BuildForm()) {
    Fail("cannot build the form");
    return false;
  }
  return ConfigureHop(setup_.url, settings);
}

// Builds the form once per request; a 307 or 308 hop sends the same one again. On false, a
// half-built form stays in mime_, and the Fail in Begin frees it.
bool HttpTransfer::BuildForm() {
  mime_ = Curl().mime_init(easy_);
  if (!mime_) return false;
  for (const MultipartForm::Part& part : setup_.form->Parts()) {
    curl_mimepart* field = Curl().mime_addpart(mime_);
    if (!field) return false;
    Curl().mime_name(field, part.name.c_str());
    Curl().mime_data(field, reinterpret_cast<const char*>(part.data.data()), part.data.size());
    if (!part.fileName.empty()) Curl().mime_filename(field, part.fileName.c_str());
    if (!part.contentType.empty()) Curl().mime_type(field, part.contentType.c_str());
  }
  return true;
}

bool HttpTransfer::ConfigureHop(const std::string& url, const NetworkSettings& settings) {
  // Set before the checks, so that a refused hop is logged and reported under its own URL.
  hopUrl_ = url;
  const Result<Uri> uri = Url::Parse(url);
  if (!uri) {
    Finish(RequestOutcome::ConnectionError, uri.ErrorMessage());
    return false;
  }
  const bool loopbackHttp =
      uri->scheme == "http" && settings.allowLoopbackHttp && Url::IsLoopbackHost(uri->host);
  if (uri->scheme != "https" && !loopbackHttp) {
    Finish(RequestOutcome::ConnectionError, "refused " + Url::ForLog(url) + ": only https is allowed");
    return false;
  }
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
  const double remaining = setup_.timeoutSeconds - elapsed;
  // Without a stall limit, a redirect that arrives after the time is used up fails here instead of
  // starting another hop.
  if (setup_.stallSeconds <= 0 && remaining <= 0) {
    Finish(RequestOutcome::ConnectionError, "Request timeout");
    return false;
  }

  // The list is built anew for each hop because the secrets in it depend on the hop's URL: a
  // redirect to a host outside a secret's policy goes without that header.
  Curl().slist_free_all(headerList_);
  headerList_ = nullptr;
  bool listed = true;
  const auto add = [&](const std::string& line) {
    // slist_append returns null on failure and leaves the old list intact, so headerList_ keeps
    // the old head and can still be freed.
    curl_slist* longer = Curl().slist_append(headerList_, line.c_str());
    listed = listed && longer;
    if (longer) headerList_ = longer;
  };
  for (const HttpHeader& header : setup_.headers) add(HeaderLine(header));
  for (const RequestSetup::Secret& secret : setup_.secrets) {
    if (secret.policy.Allows(url)) add(HeaderLine(secret.header));
  }
  // A raw body of no type goes with no Content-Type: an empty header line stops curl adding its form type.
  if (sendBody_ && setup_.body && !mime_ && !FindHeader(setup_.headers, "Content-Type")) {
    add("Content-Type:" + (setup_.bodyType.empty() ? std::string() : " " + setup_.bodyType));
  }
  add("Expect:");  // no 100-continue round trip before a body
  if (!listed) {
    Finish(RequestOutcome::ConnectionError, "out of memory for the request headers");
    return false;
  }

  // The callbacks fill these during a hop. The header limit therefore counts per hop, and an old
  // error text cannot turn up in the next hop's message.
  errorBuffer_[0] = '\0';
  handlerError_.clear();
  headerBytes_ = 0;
  paused_ = false;
  responseHeaders_.clear();
  Curl().easy_setopt(easy_, CURLOPT_URL, url.c_str());
  // Replaces the handle's pointer to the list freed above, and must happen before the handle runs
  // again.
  Curl().easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
  if (setup_.stallSeconds > 0) {
    // Rounded up to whole seconds, as these options take no fractions: 2.2 becomes 3. A transfer
    // below 1 byte per second for that long ends as a time-out, while a timeout of 0 switches the
    // whole-request limit off.
    const long stall = std::max(1L, static_cast<long>(std::ceil(setup_.stallSeconds)));
    Curl().easy_setopt(easy_, CURLOPT_TIMEOUT_MS, 0L);
    Curl().easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, stall);
    Curl().easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Curl().easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, stall);
  } else {
    // With a limit of 15 s and 3.25 s gone, the hop gets 11750 ms. At least 1 is passed, because
    // libcurl takes 0 as no limit.
    Curl().easy_setopt(easy_, CURLOPT_TIMEOUT_MS,
                       std::max(1L, static_cast<long>(std::ceil(remaining * 1000))));
  }
  ConfigureMethod();
  return true;
}

void HttpTransfer::ConfigureMethod() {
  const char* custom = MethodName(hopMethod_);
  if (sendBody_) {
    if (mime_) {
      Curl().easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
    } else {
      static const uint8_t kEmpty = 0;
      // libcurl does not copy POSTFIELDS, so the body in setup_ must stay unchanged until the
      // handle is released.
      const std::vector<uint8_t>* body = setup_.body ? &*setup_.body : nullptr;
      Curl().easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(body ? body->size() : 0));
      // A null pointer would make libcurl ask a read callback for the body, so an empty body
      // points at a dummy byte with size 0.
      Curl().easy_setopt(easy_, CURLOPT_POSTFIELDS, body && !body->empty() ? body->data() : &kEmpty);
    }
    // The body options make the request a POST; the custom name turns it into a PUT, for example.
    // Null clears a name left from an earlier hop.
    Curl().easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, hopMethod_ == HttpMethod::Post ? nullptr : custom);
  } else {
    // Takes the handle back from POST, which matters when a redirect has dropped the body.
    Curl().easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    Curl().easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, hopMethod_ == HttpMethod::Get ? nullptr : custom);
  }
}

bool HttpTransfer::NextHop(int curlCode, const NetworkSettings& settings) {
  // Checked first: a callback that stops the transfer also makes libcurl report an error code,
  // which says less than the callback's own text.
  if (!handlerError_.empty()) {
    Finish(RequestOutcome::DataProcessingError, handlerError_);
    return false;
  }
  if (curlCode == CURLE_FILESIZE_EXCEEDED) {
    Finish(RequestOutcome::DataProcessingError,
           "response body exceeds " + std::to_string(Handler().MaxBytes()) + " bytes");
    return false;
  }
  if (curlCode != CURLE_OK) {
    Finish(RequestOutcome::ConnectionError, DescribeCurlError(curlCode));
    return false;
  }
  Curl().easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status_);

  const char* location = nullptr;
  // As libcurl does not follow redirects itself, CURLINFO_REDIRECT_URL gives the target, already
  // made absolute. With a limit of 0, or without a target, the redirect counts as the final
  // response and ends as a ProtocolError.
  if (IsRedirect(status_) && setup_.redirectLimit > 0 &&
      Curl().easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
    // With a limit of 8, eight redirects are followed and the ninth fails.
    if (redirects_ >= setup_.redirectLimit) {
      Finish(RequestOutcome::ConnectionError, "Redirect limit exceeded");
      return false;
    }
    ++redirects_;
    // As browsers do: 303 turns any method into GET, 301 and 302 turn POST into GET; 307 and 308 keep both.
    if ((status_ == 303 && hopMethod_ != HttpMethod::Get) ||
        ((status_ == 301 || status_ == 302) && hopMethod_ == HttpMethod::Post)) {
      // A POST answered by 302 goes on as a GET without a body; a PUT answered by 302 stays a PUT
      // and sends its body again.
      hopMethod_ = HttpMethod::Get;
      sendBody_ = false;
    }
    Handler().Reset();
    // If the next hop fails before it has a response, StatusCode must not still show the
    // redirect's status.
    status_ = 0;
    return ConfigureHop(location, settings);
  }

  // A response with no body, such as a 204, never reaches OnBody, so the handler sees its status
  // and headers here.
  if (status_ >= 200 && status_ <= 299 && !BeginResponse()) {
    Finish(RequestOutcome::DataProcessingError, handlerError_);
    return false;
  }
  if (status_ < 200 || status_ > 299) {
    std::string text = "HTTP " + std::to_string(status_);
    if (!reason_.empty()) text += " " + reason_;
    Finish(RequestOutcome::ProtocolError, text);
    return false;
  }
  // The status has been read, so the handle can go before the handler finishes its work, which may
  // take several frames.
  ReleaseHandles();
  Settle();
  return false;
}

void HttpTransfer::PollCompletion() {
  if (Finishing()) Settle();
}

void HttpTransfer::Settle() {
  // Starts out as a failure, so the request still ends if the guarded call does not get as far as
  // setting a result.
  DownloadHandler::Completion completion = Status(Error{"the download handler failed"});
  Guarded("download handler", [&] { completion = Handler().Settle(); });
  // An empty completion means the handler is still busy; PollCompletion asks again on a later
  // frame.
  finishing_ = !completion;
  if (finishing_) return;
  if (*completion) {
    Finish(RequestOutcome::Success, "");
  } else {
    Finish(RequestOutcome::DataProcessingError, completion->ErrorMessage());
  }
}

std::string HttpTransfer::DescribeCurlError(int code) const {
  if (code == CURLE_OPERATION_TIMEDOUT) return "Request timeout";
  std::string text = Curl().easy_strerror(static_cast<CURLcode>(code));
  if (errorBuffer_[0] != '\0') text += std::string(": ") + errorBuffer_;
  return text;
}

bool HttpTransfer::BeginResponse() {
  if (begun_) return true;
  // Set before the call, so the handler's Begin runs once per response even when it fails.
  begun_ = true;
  long status = status_;
  // status_ is filled in only after the hop ends, so during the body the code comes from libcurl.
  if (easy_) Curl().easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  Status begun = Handler().Begin(status, responseHeaders_);
  if (!begun) handlerError_ = begun.ErrorMessage();
  return static_cast<bool>(begun);
}

void HttpTransfer::UpdateProgress() {
  if (!easy_) return;
  if (const std::optional<float> fraction = Handler().Fraction()) {
    progress_ = std::clamp(*fraction, 0.0f, 1.0f);
    return;
  }
  // With no stated length the progress stays as it was; with 1200 bytes stated and 300 received it
  // becomes 0.25.
  curl_off_t length = -1;
  if (Curl().easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length <= 0)
    return;
  const double received = static_cast<double>(Handler().ReceivedBytes());
  progress_ = static_cast<float>(std::min(1.0, received / static_cast<double>(length)));
}

// Asked for, so no warning.
void HttpTransfer::Cancel(const std::string& reason) {
  Finish(RequestOutcome::ConnectionError, reason, LogLevel::kInfo);
}

void HttpTransfer::Fail(const std::string& reason) {
  // A failure before ConfigureHop has no hop URL yet, so the log and FinalUrl fall back to the
  // requested one.
  if (hopUrl_.empty()) hopUrl_ = setup_.url;
  Finish(RequestOutcome::ConnectionError, reason);
}

void HttpTransfer::Finish(RequestOutcome outcome, std::string error, LogLevel level) {
  outcome_ = outcome;
  error_ = std::move(error);
  progress_ = 1;
  ReleaseHandles();
  if (outcome != RequestOutcome::Success) {
    Handler().Abandon();
    // Never the query, user info, headers or body: they can carry tokens and ids.
    if (!setup_.logName.empty())
      Log::Write(level, std::string("Web request ") + MethodName(setup_.method) + " " + setup_.logName +
                            (outcome == RequestOutcome::ProtocolError ? " failed: " + error_ : " failed"));
    else
      Log::Write(level, std::string("Web request ") + MethodName(setup_.method) + " " + Url::ForLog(hopUrl_) +
                            " failed: " + error_);
  }
}

void HttpTransfer::ReleaseHandles() {
  // The easy handle goes first, as it still refers to the form and the header list. Nulling each
  // pointer makes a second call harmless, and the null checks keep Curl() unused when libcurl
  // never opened.
  if (easy_) Curl().easy_cleanup(easy_);
  easy_ = nullptr;
  if (mime_) Curl().mime_free(mime_);
  mime_ = nullptr;
  if (headerList_) Curl().slist_free_all(headerList_);
  headerList_ = nullptr;
}

void HttpTransfer::AllowBodyBytes(size_t bytes) {
  bodyAllowance_ = bytes;
  bodyAllowanceUntouched_ = true;
  if (!paused_ || !easy_) return;
  paused_ = false;
  // libcurl may hand over the chunk it held at once, from inside this call, so the allowance is set first.
  Curl().easy_pause(easy_, CURLPAUSE_CONT);
}

size_t HttpTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  const size_t bytes = size * count;
  // The first chunk after an allowance always goes through, so a transfer moves on however small its share.
  if (bytes > transfer.bodyAllowance_ && !transfer.bodyAllowanceUntouched_) {
    transfer.paused_ = true;
    return CURL_WRITEFUNC_PAUSE;  // libcurl keeps the chunk and offers it again once resumed
  }
  // A first chunk may exceed the allowance: 16384 bytes against 1000 leave 0, where a plain
  // subtraction would wrap around.
  transfer.bodyAllowance_ -= std::min(bytes, transfer.bodyAllowance_);
  transfer.bodyAllowanceUntouched_ = false;
  // An exception must not pass through libcurl's C frames, so it becomes an error text and a short
  // count.
  try {
    if (!transfer.BeginResponse()) return 0;
    DownloadHandler& handler = transfer.Handler();
    curl_off_t length = -1;
    // The length is passed on only before the first piece, while the handler can still reserve for
    // it.
    if (handler.ReceivedBytes() == 0 &&
        Curl().easy_getinfo(transfer.easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length > 0)
      handler.Expect(static_cast<size_t>(length));
    Status appended = handler.Append({reinterpret_cast<const uint8_t*>(data), bytes});
    if (appended) return bytes;
    transfer.handlerError_ = appended.ErrorMessage();
  } catch (const std::exception& e) {
    transfer.handlerError_ = std::string("cannot keep the response body: ") + e.what();
  }
  return 0;  // anything short of `bytes` makes libcurl stop the transfer
}

size_t HttpTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  const size_t bytes = size * count;
  transfer.headerBytes_ += bytes;
  // The running total includes interim responses of the same hop, and is checked before the line
  // is stored.
  if (transfer.headerBytes_ > kMaxHeaderBytes) {
    transfer.handlerError_ = "response headers exceed " + std::to_string(kMaxHeaderBytes) + " bytes";
    return 0;
  }
  try {
    const std::string_view line = TrimLine(std::string_view(data, bytes));
    if (line.starts_with("HTTP/")) {
      // A new response (an interim 1xx, or the next hop): what came before belongs to another one.
      transfer.responseHeaders_.clear();
      transfer.reason_.clear();
      transfer.begun_ = false;
      // In "HTTP/1.1 404 Not Found" the spaces at 8 and 12 enclose the code, and the reason is
      // "Not Found". A line that ends after the code leaves the reason empty.
      const size_t codeStart = line.find(' ');
      const size_t reasonStart =
          codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
      if (reasonStart != std::string_view::npos)
        transfer.reason_ = std::string(TrimLine(line.substr(reasonStart)));
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
      // Repeated names are kept in order of arrival, and FindHeader returns the first.
      transfer.responseHeaders_.push_back(
          {std::string(TrimLine(line.substr(0, colon))), std::string(TrimLine(line.substr(colon + 1)))});
    }
  } catch (const std::exception& e) {
    transfer.handlerError_ = std::string("cannot keep the response headers: ") + e.what();
    return 0;
  }
  return bytes;
}

}  // namespace engine
