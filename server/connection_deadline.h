#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace tapline::server {

// A deadline for each request: a connection whose request (its handshake, headers, body and answer) has
// not been answered within the limit is cut, so clients that send a byte now and then cannot hold the
// server's workers. Connections are told apart by the worker thread serving them: the TLS handshake's
// start names the socket, each answer starts the next request's time, and the worker's end forgets it.
class ConnectionDeadline {
 public:
  explicit ConnectionDeadline(std::chrono::milliseconds limit);
  ~ConnectionDeadline();
  ConnectionDeadline(const ConnectionDeadline&) = delete;
  ConnectionDeadline& operator=(const ConnectionDeadline&) = delete;

  // Makes every connection of `context` start its deadline when its handshake starts.
  void Watch(SSL_CTX* context);
  // On the worker thread: its connection's request was answered.
  void Answered();
  // On the worker thread: its connection is closed.
  void Ended();

 private:
  struct Connection {
    int socket = -1;  // a duplicate, so a cut never lands on a descriptor number reused meanwhile
    std::chrono::steady_clock::time_point due;
  };
  static void OnTlsState(const SSL* ssl, int where, int result);
  void Started(int socket);
  void CutOverdue();

  const std::chrono::milliseconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::thread::id, Connection> connections_;
  std::thread watcher_;
};

}  // namespace tapline::server
