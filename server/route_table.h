#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "server/store.h"

namespace tapline::server {

class BackupStore;
class BoardStore;

// A check that runs before a request's body is read: false when it refused the request (and set the
// answer), so a refused body is never read, inflated or stored.
using Gate = std::function<bool(const httplib::Request&, httplib::Response&)>;

// Registers the routes of the services, each with a name ("/files", "/supporter/feedback") used in the
// log line of every request instead of its path, which may carry a secret. A request is answered in this
// order: the stored behaviour's delay (see route_behaviour.h), the route's gate, its body read up to
// kMaxBodyBytes whether sent plain, chunked or compressed (counted as inflated), the handler, the stored
// behaviour's answer. `arrived` is called on the worker once the request's body is read (kept or dropped),
// before its handler runs. Every request is then recorded in the store with its route name, raw query, status
// and, when it was not refused, its body (never its headers, which carry the tokens).
class RouteTable {
 public:
  using Handler = httplib::Server::Handler;
  struct Guarded {
    Gate gate;
    Handler handler;
  };

  // Bodies the services take are JSON texts; the largest, a backup of a long-played device, runs to a few
  // megabytes.
  static constexpr size_t kMaxBodyBytes = 8 * 1024 * 1024;

  RouteTable(httplib::Server& server, Store& store, std::shared_ptr<BoardStore> boards,
             std::shared_ptr<BackupStore> backups, const std::atomic<bool>& stopping,
             std::function<void()> arrived);

  // GET routes also answer HEAD (cpp-httplib sends the headers without the body).
  void Get(const std::string& pattern, std::string name, Handler handler);
  void Get(const std::string& pattern, std::string name, Guarded guarded);
  void Post(const std::string& pattern, std::string name, Handler handler);
  void Post(const std::string& pattern, std::string name, Guarded guarded);
  // For every method that may carry a body, a route of last resort that answers 404 with the body unread
  // (cpp-httplib would read a body no route takes whole); registered once every route is in.
  void RefuseUnrouted();

  Store& Data() { return store_; }
  // The leaderboards, one connection that every board route shares and keeps.
  std::shared_ptr<BoardStore> Boards() { return boards_; }
  // The client-data backups, on the boards' engine.
  std::shared_ptr<BackupStore> Backups() { return backups_; }

 private:
  httplib::Server& server_;
  Store& store_;
  const std::atomic<bool>& stopping_;
  std::function<void()> arrived_;
  std::shared_ptr<BoardStore> boards_;
  std::shared_ptr<BackupStore> backups_;
};

// `handler` behind the "cloudToken" check: the header must equal the stored setting `tokenSetting`
// (compared in constant time), else 401 with a JSON error before the body is read.
RouteTable::Guarded RequireToken(Store& store, const char* tokenSetting, RouteTable::Handler handler);
// The same for a handler that works on the store.
using StoreHandler = void (*)(Store&, const httplib::Request&, httplib::Response&);
RouteTable::Guarded RequireToken(Store& store, const char* tokenSetting, StoreHandler handler);

// Sets a JSON body and its content type, with the status.
void ReplyJson(httplib::Response& response, int status, const nlohmann::json& body);
// The same for a body whose members keep the order they were set in.
void ReplyOrderedJson(httplib::Response& response, int status, const nlohmann::ordered_json& body);
// `status` (400 unless told) with {"success": false, "message": why}.
void Refuse(httplib::Response& response, const std::string& why, int status = 400);
// A seeded value naming a file of this server ("/files/...") as its address here, so a seed needs no
// port; any other value as it stands.
std::string ServedAddress(const std::string& value, int port);

}  // namespace tapline::server
