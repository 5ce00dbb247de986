#include "server/routes.h"
#include "server/setting_names.h"

namespace tapline::server {

void AddProbeRoutes(RouteTable& routes) {
  routes.Get("/ping", "/ping", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("pong", "text/plain");
  });
  // The reply of a public geolocation service: "status" and "countryCode" for the caller.
  routes.Get("/country", "/country",
             [&store = routes.Data()](const httplib::Request&, httplib::Response& response) {
               const std::string code = store.Setting(setting::kCountryCode).value_or("");
               if (code.empty()) {
                 ReplyJson(response, 200, {{"status", "fail"}, {"message", "reserved range"}});
               } else {
                 ReplyJson(response, 200, {{"status", "success"}, {"countryCode", code}});
               }
             });
}

}  // namespace tapline::server
