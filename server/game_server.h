#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>

#include "server/backup_store.h"
#include "server/board_store.h"
#include "server/certificate.h"
#include "server/connection_deadline.h"
#include "server/store.h"

namespace tapline::server {

// The HTTPS server with every service route, on the loopback address.
class GameServer {
 public:
  GameServer(Store& store, std::shared_ptr<BoardStore> boards, std::shared_ptr<BackupStore> backups,
             const CertificateFiles& certificate);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds 127.0.0.1:port, or a free port when port is 0. The bound port, or -1 when binding failed.
  int Bind(int port);
  // Serves until Stop; false when it could not.
  bool Serve();
  // Any thread: ends Serve, cutting delayed answers short.
  void Stop();

 private:
  Store& store_;
  std::shared_ptr<BoardStore> boards_;
  std::shared_ptr<BackupStore> backups_;
  std::atomic<bool> stopping_{false};
  // Outlives the server, whose workers report to it to the end.
  std::unique_ptr<ConnectionDeadline> deadline_;
  std::unique_ptr<httplib::SSLServer> server_;
};

}  // namespace tapline::server
