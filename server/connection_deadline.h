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
// server's workers. While every worker is taken and more connections wait for one, a connection that has
// not sent its whole request (headers and body) within a second (a slow handshake or body, a kept-alive one
// idle) is cut at once: any client of the game sends it in milliseconds. Connections are told apart by the
// worker thread serving them: the TLS handshake's start names the socket, each answer starts the next
// request's time, and the worker's end forgets it.
class ConnectionDeadline {
 public:
  ConnectionDeadline(std::chrono::milliseconds limit, size_t workers);
  ~ConnectionDeadline();
  ConnectionDeadline(const ConnectionDeadline&) = delete;
  ConnectionDeadline& operator=(const ConnectionDeadline&) = delete;

  // Makes every connection of `context` start its deadline when its handshake starts.
  void Watch(SSL_CTX* context);
  // A connection was accepted and waits for a worker.
  void Queued();
  // On the worker thread: its connection's request has arrived whole, headers and body.
  void Arrived();
  // On the worker thread: its connection's request was answered.
  void Answered();
  // On the worker thread: its connection is closed.
  void Ended();

 private:
  struct Connection {
    int socket = -1;  // a duplicate, so a cut never lands on a descriptor number reused meanwhile
    std::chrono::steady_clock::time_point due;
    std::chrono::steady_clock::time_point waiting;  // since when its next request is awaited
    bool arrived = false;                           // its current request has arrived whole
  };
  static void OnTlsState(const SSL* ssl, int where, int result);
  void Started(int socket);
  void CutOverdue();

  const std::chrono::milliseconds limit_;
  const size_t workers_;
  std::mutex mutex_;
  size_t open_ = 0;  // connections accepted and not yet ended
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::thread::id, Connection> connections_;
  std::thread watcher_;
};

}  // namespace tapline::server
