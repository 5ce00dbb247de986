#include "server/connection_deadline.h"

#include <sys/socket.h>
#include <unistd.h>

namespace tapline::server {
namespace {

// How often the overdue are looked for; a cut comes at most this late.
constexpr std::chrono::milliseconds kCheckEvery{100};
// How long a connection may take for its request while others wait for a worker.
constexpr std::chrono::milliseconds kCrowdedWait{1000};
// The context's slot for the deadline, made once.
int ContextSlot() {
  static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return slot;
}

}  // namespace

ConnectionDeadline::ConnectionDeadline(std::chrono::milliseconds limit, size_t workers)
    : limit_(limit), workers_(workers) {
  watcher_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kCheckEvery, [this] { return stopping_; })) CutOverdue();
  });
}

ConnectionDeadline::~ConnectionDeadline() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  watcher_.join();
  for (const auto& [thread, connection] : connections_) ::close(connection.socket);
}

void ConnectionDeadline::Watch(SSL_CTX* context) {
  SSL_CTX_set_ex_data(context, ContextSlot(), this);
  SSL_CTX_set_info_callback(context, &ConnectionDeadline::OnTlsState);
}

void ConnectionDeadline::OnTlsState(const SSL* ssl, int where, int) {
  if (!(where & SSL_CB_HANDSHAKE_START)) return;
  auto* deadline = static_cast<ConnectionDeadline*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ContextSlot()));
  if (deadline) deadline->Started(SSL_get_fd(ssl));
}

void ConnectionDeadline::Started(int socket) {
  const int own = socket < 0 ? -1 : ::dup(socket);
  if (own < 0) return;
  std::lock_guard lock(mutex_);
  Connection& connection = connections_[std::this_thread::get_id()];
  // A renegotiation starts a handshake again on the same connection.
  if (connection.socket >= 0) ::close(connection.socket);
  const auto now = std::chrono::steady_clock::now();
  connection = {own, now + limit_, now, false};
}

void ConnectionDeadline::Queued() {
  std::lock_guard lock(mutex_);
  ++open_;
}

void ConnectionDeadline::Arrived() {
  std::lock_guard lock(mutex_);
  const auto found = connections_.find(std::this_thread::get_id());
  if (found != connections_.end()) found->second.arrived = true;
}

void ConnectionDeadline::Answered() {
  std::lock_guard lock(mutex_);
  const auto found = connections_.find(std::this_thread::get_id());
  if (found == connections_.end()) return;
  const auto now = std::chrono::steady_clock::now();
  found->second.due = now + limit_;
  found->second.waiting = now;
  found->second.arrived = false;
}

void ConnectionDeadline::Ended() {
  std::lock_guard lock(mutex_);
  if (open_ > 0) --open_;
  const auto found = connections_.find(std::this_thread::get_id());
  if (found == connections_.end()) return;
  ::close(found->second.socket);
  connections_.erase(found);
}

void ConnectionDeadline::CutOverdue() {
  const auto now = std::chrono::steady_clock::now();
  const bool crowded = open_ > workers_;
  for (auto& [thread, connection] : connections_) {
    const bool stalled = crowded && !connection.arrived && now - connection.waiting >= kCrowdedWait;
    // The worker's next read or write fails, and it closes the connection.
    if (connection.due <= now || stalled) ::shutdown(connection.socket, SHUT_RDWR);
  }
}

}  // namespace tapline::server
