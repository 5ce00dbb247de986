#include "server/routes.h"

namespace tapline::server {

// Every stored key with its text exactly as stored, so the client does all the reading of numbers,
// colours and JSON itself.
void AddRemoteConfigRoutes(RouteTable& routes) {
  routes.Get("/remote-config", "/remote-config",
             [&store = routes.Data()](const httplib::Request&, httplib::Response& response) {
               nlohmann::json values = nlohmann::json::object();
               for (const auto& [key, value] : store.RemoteValues()) values[key] = value;
               ReplyJson(response, 200, values);
             });
}

}  // namespace tapline::server
