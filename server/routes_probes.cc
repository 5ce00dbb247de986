#include <ctime>

#include "server/request_parsing.h"
#include "server/route_table.h"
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
  // A time service's reply for the asked zone: the server's UTC date, as the clients only read the day.
  routes.Get("/api/Time/current/zone", "/api/Time/current/zone",
             [](const httplib::Request& request, httplib::Response& response) {
               if (request.get_param_value("timeZone").empty())
                 return Refuse(response, "no timeZone in the query");
               const std::time_t now = std::time(nullptr);
               std::tm utc{};
               gmtime_r(&now, &utc);
               ReplyJson(response, 200,
                         {{"year", utc.tm_year + 1900},
                          {"month", utc.tm_mon + 1},
                          {"day", utc.tm_mday},
                          {"timeZone", request.get_param_value("timeZone")}});
             });
  // A public hit counter: each GET adds one to the counter of its name.
  routes.Get("/hit/([^/]+)/(.+)", "/hit",
             [&store = routes.Data()](const httplib::Request& request, httplib::Response& response) {
               const std::string name =
                   std::string(request.matches[1]) + "/" + std::string(request.matches[2]);
               if (name.size() > kMaxIdBytes) return Refuse(response, "The name is over 128 bytes.");
               store.AddHit(name);
               ReplyJson(response, 200, {{"name", name}, {"count", store.Hits(name)}});
             });
}

}  // namespace tapline::server
