// Requests are bounded before they cost anything: a refused body is never stored, and chunked or
// compressed bodies meet the same cap as plain ones.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

constexpr size_t kMiB = 1024 * 1024;

class RequestBoundsTest : public ReferenceServerTest {
 protected:
  // A server that stops reading a refused body closes the connection under the client's writes.
  RequestBoundsTest() { std::signal(SIGPIPE, SIG_IGN); }

  std::unique_ptr<httplib::SSLClient> Client() {
    auto client = std::make_unique<httplib::SSLClient>("localhost", server_->Port());
    client->set_ca_cert_path(server_->CertificateFile().c_str());
    client->enable_server_certificate_verification(true);
    client->set_read_timeout(30);
    client->set_write_timeout(30);
    return client;
  }

  // The database file and its write-ahead log together.
  uintmax_t DatabaseBytes() {
    uintmax_t bytes = 0;
    for (const char* name : {"server.db", "server.db-wal"}) {
      std::error_code error;
      const uintmax_t size = std::filesystem::file_size(server_->DataFolder() / name, error);
      if (!error) bytes += size;
    }
    return bytes;
  }
};

// A feedback text of `bytes` bytes: a body the route would take, were it allowed and small enough.
std::string FeedbackOf(size_t bytes) {
  return R"({"feedback":{"userId":"device-1","type":0,"content":")" + std::string(bytes, 'a') + R"("}})";
}

TEST_F(RequestBoundsTest, ARefusedBodyIsNeitherKeptNorInflatedWhetherPlainChunkedOrCompressed) {
  enum class Sent { kPlain, kChunked, kGzip };
  const struct {
    const char* what;
    Sent sent;
    bool token;
    size_t bytes;
    int status;
  } cases[] = {
      {"a plain body without a token", Sent::kPlain, false, 4 * kMiB, 401},
      {"a chunked body without a token", Sent::kChunked, false, 4 * kMiB, 401},
      {"a compressed body without a token", Sent::kGzip, false, 64 * kMiB, 401},
      {"a chunked body over the cap", Sent::kChunked, true, 12 * kMiB, 413},
      {"a compressed body inflating over the cap", Sent::kGzip, true, 64 * kMiB, 413},
  };
  const uintmax_t before = DatabaseBytes();
  for (const auto& c : cases) {
    auto client = Client();
    client->set_compress(c.sent == Sent::kGzip);
    httplib::Headers headers;
    if (c.token) headers.emplace("cloudToken", server_->Token("supporter"));
    const std::string body = FeedbackOf(c.bytes);
    httplib::Result answer = c.sent == Sent::kChunked
                                 ? client->Post(
                                       "/supporter/feedback", headers,
                                       [&body](size_t offset, httplib::DataSink& sink) {
                                         if (offset >= body.size()) {
                                           sink.done();
                                           return true;
                                         }
                                         return sink.write(body.data() + offset,
                                                           std::min<size_t>(64 * 1024, body.size() - offset));
                                       },
                                       "application/json")
                                 : client->Post("/supporter/feedback", headers, body, "application/json");
    ASSERT_TRUE(answer) << c.what << ": " << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, c.status) << c.what;
  }
  EXPECT_TRUE(server_->Data().Feedback().empty());
  const std::vector<server::SeenRequest> seen = server_->Data().SeenRequests();
  EXPECT_EQ(seen.size(), std::size(cases));
  for (const server::SeenRequest& request : seen) EXPECT_TRUE(request.body.empty()) << request.body.size();
  EXPECT_LT(DatabaseBytes(), before + kMiB);
}

TEST_F(RequestBoundsTest, APostToNoRouteIsRefusedUnread) {
  auto client = Client();
  client->set_compress(true);
  httplib::Result answer = client->Post("/nowhere", std::string(64 * kMiB, 'a'), "application/json");
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 404);
}

// Slow clients, as a slow network (or an attacker) makes them, until they are closed: `handshaken` finish
// their TLS handshake one after another, send `opening` and then a byte every half second; `raw` more
// open a TLS record and send a byte of it every half second. The raw ones connect all at once, so the
// server's short listen queue costs a retried connection a second in parallel, not in turn.
class SlowClients {
 public:
  SlowClients(int port, int raw, int handshaken = 0, std::string_view opening = {})
      : context_(SSL_CTX_new(TLS_client_method())) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < handshaken; ++i) {
      const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
      SSL* ssl = SSL_new(context_);
      SSL_set_fd(ssl, socket);
      if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
          SSL_connect(ssl) != 1 || SSL_write(ssl, opening.data(), static_cast<int>(opening.size())) <= 0) {
        SSL_free(ssl);
        ::close(socket);
        continue;
      }
      secured_.push_back({socket, ssl});
    }
    std::vector<pollfd> connecting;
    for (int i = 0; i < raw; ++i) {
      const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
          errno != EINPROGRESS) {
        ::close(socket);
        continue;
      }
      connecting.push_back({socket, POLLOUT, 0});
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!connecting.empty() && std::chrono::steady_clock::now() < limit) {
      ::poll(connecting.data(), connecting.size(), 100);
      for (size_t i = connecting.size(); i-- > 0;) {
        if (!connecting[i].revents) continue;
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(connecting[i].fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error == 0) {
          // A handshake record announcing 16 KiB.
          ::send(connecting[i].fd, "\x16\x03\x01\x40\x00", 5, MSG_NOSIGNAL);
          sockets_.push_back(connecting[i].fd);
        } else {
          ::close(connecting[i].fd);
        }
        connecting.erase(connecting.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    for (const pollfd& left : connecting) ::close(left.fd);
    feeder_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      while (!wake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return done_; })) {
        for (const int socket : sockets_) ::send(socket, "\x01", 1, MSG_NOSIGNAL);
        for (const auto& [socket, ssl] : secured_) SSL_write(ssl, "a", 1);
      }
    });
  }
  ~SlowClients() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    feeder_.join();
    for (const int socket : sockets_) ::close(socket);
    for (const auto& [socket, ssl] : secured_) {
      SSL_free(ssl);
      ::close(socket);
    }
    SSL_CTX_free(context_);
  }
  size_t Count() const { return sockets_.size() + secured_.size(); }

 private:
  SSL_CTX* context_;
  std::vector<std::pair<int, SSL*>> secured_;
  std::vector<int> sockets_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread feeder_;
};

TEST_F(RequestBoundsTest, SixtyFourSlowClientsDoNotKeepAPingWaiting) {
  SlowClients slow(server_->Port(), 64);
  ASSERT_EQ(slow.Count(), 64u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The best of a few pings, each on a new connection, so one scheduling hiccup on a loaded machine does
  // not decide the outcome; a server that has no worker left answers none while the clients hold on.
  std::chrono::milliseconds best = std::chrono::milliseconds::max();
  for (int attempt = 0; attempt < 5; ++attempt) {
    auto client = Client();
    client->set_connection_timeout(2);
    client->set_read_timeout(2);
    const auto start = std::chrono::steady_clock::now();
    httplib::Result pong = client->Get("/ping");
    ASSERT_TRUE(pong) << "attempt " << attempt << ": " << httplib::to_string(pong.error());
    EXPECT_EQ(pong->body, "pong");
    best = std::min(best, std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start));
  }
  EXPECT_LT(best.count(), 100);
}

// More slow clients than workers: those that hold a worker without having sent their whole request, its
// headers or its body, are cut while others wait, so the ping waits about a second, not the whole request
// deadline.
TEST_F(RequestBoundsTest, ThreeHundredSlowClientsKeepAPingWaitingAtMostTwoSeconds) {
  const struct {
    const char* what;
    std::string opening;
  } cases[] = {
      {"slow headers", "GET /ping HTTP/1.1\r\nX-Slow: "},
      {"slow bodies",
       "POST /supporter/feedback HTTP/1.1\r\nHost: localhost\r\nContent-Type: "
       "application/json\r\nContent-Length: 100000\r\n\r\n{\"feedback\":{\"content\":\""},
  };
  for (const auto& c : cases) {
    SlowClients slow(server_->Port(), 44, 256, c.opening);
    ASSERT_EQ(slow.Count(), 300u) << c.what;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto client = Client();
    client->set_connection_timeout(10);
    client->set_read_timeout(10);
    const auto start = std::chrono::steady_clock::now();
    httplib::Result pong = client->Get("/ping");
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(pong) << c.what << ": " << httplib::to_string(pong.error());
    EXPECT_EQ(pong->body, "pong") << c.what;
    EXPECT_LT(waited.count(), 2000) << c.what;
  }
}

}  // namespace
}  // namespace tapline::testing
