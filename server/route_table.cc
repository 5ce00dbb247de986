#include "server/route_table.h"

#include <cstdio>
#include <stdexcept>

#include "server/request_parsing.h"
#include "server/route_behaviour.h"
#include "server/secrets.h"

namespace tapline::server {
namespace {

using httplib::ContentReader;
using httplib::Request;
using httplib::Response;

// Reads the body (or its form's parts) from `reader` into `full` while it fits the cap, counted after
// inflating. Past the cap, or when the body is not kept, it reads on and drops what comes, up to twice the
// cap, so a client that sends its whole body before reading the answer gets it. True when the whole body
// was read and kept.
bool ReadBody(const Request& request, const ContentReader& reader, Request& full, bool keep) {
  size_t read = 0;
  bool kept = keep;
  // False to stop reading; `kept` false once the body is past the cap.
  const auto take = [&](size_t more) {
    read += more;
    if (read > RouteTable::kMaxBodyBytes) kept = false;
    return read <= 2 * RouteTable::kMaxBodyBytes;
  };
  bool whole = false;
  if (request.is_multipart_form_data()) {
    httplib::MultipartFormData* part = nullptr;
    whole = reader(
        [&](const httplib::MultipartFormData& header) {
          if (!take(header.name.size() + header.filename.size() + header.content_type.size())) return false;
          part = kept ? &full.files.emplace(header.name, header)->second : nullptr;
          return true;
        },
        [&](const char* data, size_t size) {
          if (!take(size)) return false;
          if (kept && part) part->content.append(data, size);
          return true;
        });
  } else {
    whole = reader([&](const char* data, size_t size) {
      if (!take(size)) return false;
      if (kept) full.body.append(data, size);
      return true;
    });
  }
  return whole && kept;
}

// A refusal before the body was read whole: the rest of it is dropped (see ReadBody) and the connection
// closes. cpp-httplib sets its own status on a body it stopped reading, so the refusal's is set again.
void RefuseUnread(Response& response, const Request& request, const ContentReader* reader) {
  const int status = response.status;
  Request dropped;
  if (reader) ReadBody(request, *reader, dropped, false);
  response.status = status;
  response.set_header("Connection", "close");
}

// A NUL sent in the path or the query (as %00) is refused as one in a body is: no engine stores it whole,
// and a route would otherwise pass it to its queries.
bool RefusedAddress(const Request& request, Response& response) {
  bool nul = HoldsNul(request.path);
  for (const auto& [name, value] : request.params) nul = nul || HoldsNul(name) || HoldsNul(value);
  if (nul) Refuse(response, kNulRefusal);
  return nul;
}

struct Route {
  Store& store;
  const std::atomic<bool>& stopping;
  std::function<void()> arrived;
  std::string name;
  Gate gate;
  RouteTable::Handler handler;

  void Answer(const Request& request, Response& response, const ContentReader* reader) const {
    const std::optional<RouteBehaviour> behaviour = BehaviourFor(store, request.path);
    if (behaviour) WaitOutDelay(*behaviour, stopping);
    bool refused = (gate && !gate(request, response)) || RefusedAddress(request, response);
    Request full;
    const Request* answered = &request;
    if (refused) {
      RefuseUnread(response, request, reader);
    } else if (reader) {
      full = request;
      refused = !ReadBody(request, *reader, full, true);
      if (refused) {
        ReplyJson(response, 413, {{"success", false}, {"message", "The body is over 8 MiB or cut short."}});
        RefuseUnread(response, request, nullptr);
      } else {
        answered = &full;
      }
    }
    arrived();
    if (!refused) Handle(*answered, response);
    if (behaviour) ApplyBehaviour(*behaviour, response);
    // cpp-httplib answers 200 for a handler that set no status.
    if (response.status == -1) response.status = 200;
    Record(*answered, response.status, refused);
  }

  void Handle(const Request& request, Response& response) const {
    try {
      handler(request, response);
    } catch (...) {
      Record(request, 500, false);
      throw;
    }
  }

  // The log is for looking back, not for answering: a failing write (a full disk) costs the line, never
  // the answer.
  void Record(const Request& request, int status, bool refused) const {
    const size_t question = request.target.find('?');
    try {
      store.RecordRequest(
          {request.method, name,
           question == std::string::npos ? std::string() : request.target.substr(question + 1),
           refused || status >= 400 ? std::string() : request.body, status});
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s %s not recorded: %s\n", request.method.c_str(), name.c_str(), e.what());
    }
    std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), name.c_str(), status);
  }
};

}  // namespace

RouteTable::RouteTable(httplib::Server& server, Store& store, std::shared_ptr<BoardStore> boards,
                       std::shared_ptr<BackupStore> backups, const std::atomic<bool>& stopping,
                       std::function<void()> arrived)
    : server_(server),
      store_(store),
      stopping_(stopping),
      arrived_(std::move(arrived)),
      boards_(std::move(boards)),
      backups_(std::move(backups)) {}

void RouteTable::Get(const std::string& pattern, std::string name, Handler handler) {
  Get(pattern, std::move(name), Guarded{nullptr, std::move(handler)});
}

void RouteTable::Get(const std::string& pattern, std::string name, Guarded guarded) {
  // The table only registers; the handlers hold what they use, as they outlive it.
  server_.Get(pattern,
              [route = Route{store_, stopping_, arrived_, std::move(name), std::move(guarded.gate),
                             std::move(guarded.handler)}](const Request& request, Response& response) {
                route.Answer(request, response, nullptr);
              });
}

void RouteTable::Post(const std::string& pattern, std::string name, Handler handler) {
  Post(pattern, std::move(name), Guarded{nullptr, std::move(handler)});
}

void RouteTable::Post(const std::string& pattern, std::string name, Guarded guarded) {
  server_.Post(pattern, [route = Route{store_, stopping_, arrived_, std::move(name), std::move(guarded.gate),
                                       std::move(guarded.handler)}](
                            const Request& request, Response& response, const ContentReader& reader) {
    route.Answer(request, response, &reader);
  });
}

void RouteTable::RefuseUnrouted() {
  const auto refuse = [arrived = arrived_](const Request& request, Response& response,
                                           const ContentReader& reader) {
    ReplyJson(response, 404, {{"success", false}, {"message", "No such route."}});
    RefuseUnread(response, request, &reader);
    arrived();
  };
  server_.Post(".*", refuse);
  server_.Put(".*", refuse);
  server_.Patch(".*", refuse);
  server_.Delete(".*", refuse);
}

RouteTable::Guarded RequireToken(Store& store, const char* tokenSetting, RouteTable::Handler handler) {
  return {[&store, tokenSetting](const Request& request, Response& response) {
            const std::optional<std::string> token = store.Setting(tokenSetting);
            if (token && SecretsEqual(request.get_header_value("cloudToken"), *token)) return true;
            ReplyJson(response, 401, {{"success", false}, {"message", "The token is missing or wrong."}});
            return false;
          },
          std::move(handler)};
}

RouteTable::Guarded RequireToken(Store& store, const char* tokenSetting, StoreHandler handler) {
  return RequireToken(store, tokenSetting, [&store, handler](const Request& request, Response& response) {
    handler(store, request, response);
  });
}

namespace {

template <class Json>
void ReplyDumped(Response& response, int status, const Json& body) {
  response.status = status;
  // Stored texts are not all checked UTF-8; a bad byte is replaced rather than failing the answer.
  response.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

}  // namespace

void ReplyJson(Response& response, int status, const nlohmann::json& body) {
  ReplyDumped(response, status, body);
}

void ReplyOrderedJson(Response& response, int status, const nlohmann::ordered_json& body) {
  ReplyDumped(response, status, body);
}

void Refuse(Response& response, const std::string& why, int status) {
  ReplyJson(response, status, {{"success", false}, {"message", why}});
}

std::string ServedAddress(const std::string& value, int port) {
  return value.starts_with("/files/") ? "https://localhost:" + std::to_string(port) + value : value;
}

}  // namespace tapline::server
