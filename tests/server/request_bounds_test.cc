// Requests are bounded before they cost anything: a refused body is never stored, and chunked or
// compressed bodies meet the same cap as plain ones.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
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

// Sockets that open a TLS record and then send one byte of it every half second, as a slow client (or an
// attacker) would, until they are closed.
class SlowClients {
 public:
  SlowClients(int port, int count) {
    for (int i = 0; i < count; ++i) {
      const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<uint16_t>(port));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        continue;
      }
      // A handshake record announcing 16 KiB.
      ::send(socket, "\x16\x03\x01\x40\x00", 5, MSG_NOSIGNAL);
      sockets_.push_back(socket);
    }
    feeder_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      while (!wake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return done_; })) {
        for (const int socket : sockets_) ::send(socket, "\x01", 1, MSG_NOSIGNAL);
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
  }
  size_t Count() const { return sockets_.size(); }

 private:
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

}  // namespace
}  // namespace tapline::testing
