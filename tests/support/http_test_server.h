#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/world.h"

namespace engine::testing {

// A self-signed certificate for one DNS name and its private key (EC P-256), written as PEM files. The
// certificate is its own authority: a client that trusts the certificate file verifies the server, one
// that does not must refuse it.
class TestCertificate {
 public:
  // Empty paths when generation fails (Valid() says so).
  static TestCertificate Generate(const std::filesystem::path& folder,
                                  const std::string& dnsName = "localhost");

  bool Valid() const { return !certificateFile_.empty(); }
  const std::filesystem::path& CertificateFile() const { return certificateFile_; }
  const std::filesystem::path& KeyFile() const { return keyFile_; }

 private:
  std::filesystem::path certificateFile_;
  std::filesystem::path keyFile_;
};

// A one-way latch for handlers that must hold their answer until the test lets them go.
class TestGate {
 public:
  void Open();
  // True once opened; false when `limit` passed first.
  bool Wait(std::chrono::milliseconds limit = std::chrono::seconds(5));

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// A request as the server saw it, recorded before its handler ran.
struct SeenRequest {
  std::string method;
  std::string path;
  std::string body;
  httplib::Headers headers;
  httplib::MultipartFormDataMap files;  // every part of a multipart body, text fields included

  bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
  std::string Header(const std::string& name) const;
};

// A real HTTP (or, given a certificate, HTTPS) server on 127.0.0.1 with an ephemeral port, serving on a
// thread of its own from Start until Stop or destruction. Register routes before Start.
class HttpTestServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  HttpTestServer();
  explicit HttpTestServer(const TestCertificate& certificate);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);
  void Put(const std::string& pattern, Handler handler);
  void Delete(const std::string& pattern, Handler handler);

  // False when the server could not bind or start.
  bool Start();
  // Opens the gate first, so handlers held on it end and the server stops at once.
  void Stop();

  int Port() const { return port_; }
  // "http://127.0.0.1:<port><path>", or https and the given host for a TLS server.
  std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const;
  std::vector<SeenRequest> Seen() const;
  // The requests seen for one path.
  std::vector<SeenRequest> SeenAt(std::string_view path) const;
  TestGate& Gate() { return gate_; }

 private:
  void Configure();
  Handler Recorded(Handler handler);

  std::unique_ptr<httplib::Server> server_;
  bool tls_ = false;
  int port_ = -1;
  std::thread thread_;
  TestGate gate_;
  mutable std::mutex seenMutex_;
  std::vector<SeenRequest> seen_;
};

// How long a test waits for an answer of a server: a loaded machine (the whole suite in parallel) may take
// many seconds over one, so only a hang reaches it.
inline constexpr std::chrono::milliseconds kAnswerLimit = std::chrono::minutes(3);

// Steps `world` one frame at a time until `done` holds or `limit` of real time has passed; true when done.
bool StepUntil(World& world, const std::function<bool()>& done,
               std::chrono::milliseconds limit = kAnswerLimit);

}  // namespace engine::testing
