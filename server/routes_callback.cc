/*
 * Answers a callback with the stored reply for a function its body names. The gate checks three
 * path segments against stored settings before the body is read; the handler then looks the named
 * functions up in the store.
 */
#include "server/request_parsing.h"
#include "server/routes.h"
#include "server/secrets.h"
#include "server/setting_names.h"

namespace tapline::server {
namespace {

// A setting that isn't stored matches nothing, so while one of the three is unset every callback
// is refused.
bool Matches(Store& store, const char* name, const std::string& presented) {
  const std::optional<std::string> stored = store.Setting(name);
  return stored && SecretsEqual(presented, *stored);
}

bool Admitted(Store& store, const httplib::Request& request, httplib::Response& response) {
  // All three are compared, whichever is wrong, so the answer's timing tells nothing about which.
  const bool key = Matches(store, setting::kCallbackApiKey, request.matches[1]);
  const bool credential = Matches(store, setting::kCallbackCredential, request.matches[2]);
  const bool secret = Matches(store, setting::kCallbackSecret, request.matches[3]);
  if (key && credential && secret) return true;
  ReplyJson(response, 403, {{"error", "forbidden"}});
  return false;
}

void Callback(Store& store, const httplib::Request& request, httplib::Response& response) {
  const Parsed<std::vector<std::string>> functions = NamedFunctions(request.body);
  if (!functions) {
    ReplyJson(response, 400, {{"error", functions.error}});
    return;
  }
  // The first name with a stored reply wins and later ones are not looked up: for names a and b
  // with a reply stored for b alone, b's text is sent.
  for (const std::string& function : *functions.value) {
    if (std::optional<std::string> reply = store.CallbackReply(function)) {
      response.set_content(*reply, "application/json");
      return;
    }
  }
  ReplyJson(response, 404, {{"error", "No have function"}});
}

}  // namespace

// The path carries the secret, so the route's name alone goes into the log and the request record.
void AddCallbackRoutes(RouteTable& routes) {
  Store& store = routes.Data();
  // Each group takes one segment, not empty and without slashes; Admitted reads them by position,
  // as key, credential and secret, so their order must stay.
  routes.Post(R"(/callback/([^/]+)/([^/]+)/([^/]+))", "/callback",
              {[&store](const httplib::Request& request, httplib::Response& response) {
                 return Admitted(store, request, response);
               },
               [&store](const httplib::Request& request, httplib::Response& response) {
                 Callback(store, request, response);
               }});
}

}  // namespace tapline::server
