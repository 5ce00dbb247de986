#include "server/game_server.h"

#include <cstdio>
#include <stdexcept>

#include "server/route_table.h"
#include "server/routes.h"

namespace tapline::server {
namespace {

// A worker serves one connection at a time: enough that delayed answers and slow clients do not hold
// up the rest, while the deadline bounds how long any one can keep its worker.
constexpr size_t kWorkers = 256;
constexpr std::chrono::seconds kRequestDeadline{30};

// cpp-httplib's pool, telling the deadline when a worker is done with its connection.
class WatchedPool : public httplib::TaskQueue {
 public:
  explicit WatchedPool(ConnectionDeadline& deadline) : deadline_(deadline), pool_(kWorkers) {}
  void enqueue(std::function<void()> serve) override {
    deadline_.Queued();
    pool_.enqueue([this, serve = std::move(serve)] {
      serve();
      deadline_.Ended();
    });
  }
  void shutdown() override { pool_.shutdown(); }

 private:
  ConnectionDeadline& deadline_;
  httplib::ThreadPool pool_;
};

}  // namespace

GameServer::GameServer(Store& store, std::shared_ptr<BoardStore> boards, std::shared_ptr<BackupStore> backups,
                       const CertificateFiles& certificate)
    : store_(store),
      boards_(std::move(boards)),
      backups_(std::move(backups)),
      deadline_(std::make_unique<ConnectionDeadline>(kRequestDeadline, kWorkers)),
      server_(
          std::make_unique<httplib::SSLServer>(certificate.certificate.c_str(), certificate.key.c_str())) {
  if (!server_->is_valid()) throw std::runtime_error("server: the certificate or key cannot be used");
  server_->new_task_queue = [this] { return new WatchedPool(*deadline_); };
  deadline_->Watch(server_->ssl_context());
  // cpp-httplib reads a body only for these methods, each of which the route table reads and then reports.
  server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
    const std::string& method = request.method;
    if (method != "POST" && method != "PUT" && method != "PATCH" && method != "DELETE") deadline_->Arrived();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server_->set_logger([this](const httplib::Request&, const httplib::Response&) { deadline_->Answered(); });
  // Answers go out as soon as they are written, not held back for a delayed acknowledgement.
  server_->set_tcp_nodelay(true);
  server_->set_payload_max_length(RouteTable::kMaxBodyBytes);
  // An idle kept-alive connection holds its worker, and a stopping server waits for every worker.
  server_->set_keep_alive_timeout(1);
  server_->set_exception_handler(
      [](const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
        std::string what = "unknown failure";
        try {
          std::rethrow_exception(failure);
        } catch (const std::exception& e) {
          what = e.what();
        } catch (...) {
        }
        std::fprintf(stderr, "%s failed: %s\n", request.method.c_str(), what.c_str());
        ReplyJson(response, 500, {{"success", false}, {"message", "Internal error"}});
      });
  RouteTable routes(*server_, store_, boards_, backups_, stopping_, [this] { deadline_->Arrived(); });
  AddRemoteConfigRoutes(routes);
  AddFileRoutes(routes);
  AddSupporterRoutes(routes);
  AddCallbackRoutes(routes);
  AddClientDataRoutes(routes);
  AddSongLeaderboardRoutes(routes);
  AddGameModeLeaderboardRoutes(routes);
  AddAdsBannerRoutes(routes);
  AddUserAssetRoutes(routes);
  AddProbeRoutes(routes);
  routes.RefuseUnrouted();
}

GameServer::~GameServer() {
  Stop();
}

int GameServer::Bind(int port) {
  if (port == 0) return server_->bind_to_any_port("127.0.0.1");
  return server_->bind_to_port("127.0.0.1", port) ? port : -1;
}

bool GameServer::Serve() {
  return server_->listen_after_bind();
}

void GameServer::Stop() {
  stopping_ = true;
  server_->stop();
}

}  // namespace tapline::server
