/*
 * Gives tests a real loopback server whose routes they script, and a way to step the world while
 * they wait for its answers. A routed request passes through the Recorded wrapper, which stores a
 * copy before the test's handler answers. Handlers run on the server's threads, so the stored
 * requests and the gate are each guarded by a mutex. Routes come first, then Start, then Url,
 * which needs the bound port.
 */
#include "tests/support/http_test_server.h"

#include <cstdio>

#include "server/certificate.h"

namespace engine::testing {

TestCertificate TestCertificate::Generate(const std::filesystem::path& folder, const std::string& dnsName) {
  TestCertificate result;
  const tapline::server::CertificateFiles files{folder / "test-certificate.pem", folder / "test-key.pem"};
  try {
    tapline::server::WriteSelfSignedCertificate({files, {dnsName}, {}, 24 * 3600});
  } catch (const std::exception&) {
    // The paths are set only after both files are written, so this result is not Valid.
    return result;
  }
  result.certificateFile_ = files.certificate;
  result.keyFile_ = files.key;
  return result;
}

void TestGate::Open() {
  {
    std::lock_guard lock(mutex_);
    open_ = true;
  }
  // Notified after the lock is released, so a woken waiter need not wait for the mutex.
  opened_.notify_all();
}

bool TestGate::Wait(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // The flag is checked before sleeping, so a Wait that comes after Open returns at once, and a
  // spurious wake-up does not end the wait.
  return opened_.wait_for(lock, limit, [this] { return open_; });
}

// A missing header and an empty one both give an empty string; HasHeader tells them apart.
std::string SeenRequest::Header(const std::string& name) const {
  const auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

HttpTestServer::HttpTestServer() : server_(std::make_unique<httplib::Server>()) {
  Configure();
}

HttpTestServer::HttpTestServer(const TestCertificate& certificate)
    : server_(std::make_unique<httplib::SSLServer>(certificate.CertificateFile().c_str(),
                                                   certificate.KeyFile().c_str())),
      tls_(true) {
  Configure();
}

void HttpTestServer::Configure() {
  // One request per connection: a kept-alive connection would hold Stop for the keep-alive time-out.
  server_->set_keep_alive_max_count(1);
}

HttpTestServer::~HttpTestServer() {
  Stop();
}

// The lock covers the recording only. A handler held on the gate therefore does not block Seen,
// and a handler may call Seen itself.
HttpTestServer::Handler HttpTestServer::Recorded(Handler handler) {
  return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
    {
      std::lock_guard lock(seenMutex_);
      seen_.push_back({request.method, request.path, request.body, request.headers, request.files});
    }
    handler(request, response);
  };
}

void HttpTestServer::Get(const std::string& pattern, Handler handler) {
  server_->Get(pattern, Recorded(std::move(handler)));
}
void HttpTestServer::Post(const std::string& pattern, Handler handler) {
  server_->Post(pattern, Recorded(std::move(handler)));
}
void HttpTestServer::Put(const std::string& pattern, Handler handler) {
  server_->Put(pattern, Recorded(std::move(handler)));
}
void HttpTestServer::Delete(const std::string& pattern, Handler handler) {
  server_->Delete(pattern, Recorded(std::move(handler)));
}

bool HttpTestServer::Start() {
  // A TLS server whose certificate or key did not load fails here.
  if (!server_->is_valid()) return false;
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Stop before the accept loop runs would be lost, so Start returns only once it runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void HttpTestServer::Stop() {
  gate_.Open();
  // Makes a second Stop harmless, such as the destructor's after an explicit one.
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

std::string HttpTestServer::Url(std::string_view path, std::string_view host) const {
  return std::string(tls_ ? "https://" : "http://") + std::string(host) + ":" + std::to_string(port_) +
         std::string(path);
}

std::vector<SeenRequest> HttpTestServer::Seen() const {
  // The copy is made under the lock because server threads may still be appending.
  std::lock_guard lock(seenMutex_);
  return seen_;
}

std::vector<SeenRequest> HttpTestServer::SeenAt(std::string_view path) const {
  std::vector<SeenRequest> out;
  // Seen returns a copy, so moving requests out of it leaves the record intact.
  for (SeenRequest& request : Seen())
    if (request.path == path) out.push_back(std::move(request));
  return out;
}

// The condition is checked before the first step and again after each one, ahead of the time
// limit, so a condition met by the last step still counts. A step advances the world by 1/60 s but
// sleeps only 1 ms, so world time can run faster than real time.
bool StepUntil(World& world, const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    world.Step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace engine::testing
