#include "server/route_table.h"

#include <cstdio>

#include "server/route_behaviour.h"
#include "server/secrets.h"

namespace tapline::server {

RouteTable::RouteTable(httplib::Server& server, Store& store, std::shared_ptr<BoardStore> boards,
                       std::shared_ptr<BackupStore> backups, const std::atomic<bool>& stopping)
    : server_(server),
      store_(store),
      stopping_(stopping),
      boards_(std::move(boards)),
      backups_(std::move(backups)) {}

void RouteTable::Get(const std::string& pattern, std::string name, Handler handler) {
  server_.Get(pattern, Wrap(std::move(name), std::move(handler)));
}

void RouteTable::Post(const std::string& pattern, std::string name, Handler handler) {
  server_.Post(pattern, Wrap(std::move(name), std::move(handler)));
}

RouteTable::Handler RouteTable::Wrap(std::string name, Handler handler) {
  // The table only registers; the handlers hold what they use, as they outlive it.
  return [&store = store_, &stopping = stopping_, name = std::move(name), handler = std::move(handler)](
             const httplib::Request& request, httplib::Response& response) {
    const size_t question = request.target.find('?');
    store.RecordRequest({request.method, name,
                         question == std::string::npos ? std::string() : request.target.substr(question + 1),
                         request.body});
    const std::optional<RouteBehaviour> behaviour = BehaviourFor(store, request.path);
    if (behaviour) WaitOutDelay(*behaviour, stopping);
    handler(request, response);
    if (behaviour) ApplyBehaviour(*behaviour, response);
    std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), name.c_str(), response.status);
  };
}

RouteTable::Handler RequireToken(Store& store, const char* tokenSetting, RouteTable::Handler handler) {
  return [&store, tokenSetting, handler = std::move(handler)](const httplib::Request& request,
                                                              httplib::Response& response) {
    const std::optional<std::string> token = store.Setting(tokenSetting);
    if (!token || !SecretsEqual(request.get_header_value("cloudToken"), *token)) {
      ReplyJson(response, 401, {{"success", false}, {"message", "The token is missing or wrong."}});
      return;
    }
    handler(request, response);
  };
}

RouteTable::Handler RequireToken(Store& store, const char* tokenSetting, StoreHandler handler) {
  return RequireToken(store, tokenSetting,
                      [&store, handler](const httplib::Request& request, httplib::Response& response) {
                        handler(store, request, response);
                      });
}

namespace {

template <class Json>
void ReplyDumped(httplib::Response& response, int status, const Json& body) {
  response.status = status;
  // Stored texts are not all checked UTF-8; a bad byte is replaced rather than failing the answer.
  response.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

}  // namespace

void ReplyJson(httplib::Response& response, int status, const nlohmann::json& body) {
  ReplyDumped(response, status, body);
}

void ReplyOrderedJson(httplib::Response& response, int status, const nlohmann::ordered_json& body) {
  ReplyDumped(response, status, body);
}

void Refuse(httplib::Response& response, const std::string& why) {
  ReplyJson(response, 400, {{"success", false}, {"message", why}});
}

}  // namespace tapline::server
