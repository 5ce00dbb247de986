#include "server/routes.h"

namespace tapline::server {

// Every stored key with its text exactly as stored, so the client does all the reading of numbers,
// colours and JSON itself; only a path of this server's files becomes its address.
void AddRemoteConfigRoutes(RouteTable& routes) {
  routes.Get("/remote-config", "/remote-config",
             [&store = routes.Data()](const httplib::Request& request, httplib::Response& response) {
               nlohmann::json values = nlohmann::json::object();
               for (const auto& [key, value] : store.RemoteValues())
                 values[key] = ServedAddress(value, request.local_port);
               ReplyJson(response, 200, values);
             });
}

}  // namespace tapline::server
