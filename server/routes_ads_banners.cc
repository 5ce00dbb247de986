/*
 * Serves the stored banner list and counts what players did with it, every route behind the client
 * token. A GET reads the list from the store, mends its shape, turns picture paths into addresses
 * and replies. The three POST routes share one handler, which parses the counts and adds them to
 * the store.
 */
#include "server/request_parsing.h"
#include "server/routes.h"
#include "server/setting_names.h"

namespace tapline::server {
namespace {

// Edits the list in place and leaves what it can't use as it stands: a list that is no array, a
// banner that is no object, a picture key that is missing or no string.
void ServePictures(nlohmann::json& banners, int port) {
  if (!banners.is_array()) return;
  for (nlohmann::json& banner : banners) {
    if (!banner.is_object()) continue;
    for (const char* key : {"imageUrl", "bgUrl"}) {
      auto found = banner.find(key);
      if (found != banner.end() && found->is_string())
        *found = ServedAddress(found->get<std::string>(), port);
    }
  }
}

// The stored list as it stands; none stored answers an empty list. The asking app and its system must be
// named, as every device sends them.
void List(Store& store, const httplib::Request& request, httplib::Response& response) {
  for (const char* key : {"gamePackageId", "os"}) {
    if (request.get_param_value(key).empty())
      return Refuse(response, std::string("no ") + key + " in the query");
  }
  const std::optional<std::string> list = store.BannerList();
  // With exceptions off, broken JSON parses to a discarded value; that is no object, so the next
  // line replaces it with an empty one instead of failing the request.
  nlohmann::json body = list ? nlohmann::json::parse(*list, nullptr, false) : nlohmann::json::object();
  if (!body.is_object()) body = nlohmann::json::object();
  if (!body.contains("banners")) body["banners"] = nlohmann::json::array();
  ServePictures(body["banners"], request.local_port);
  ReplyJson(response, 200, body);
}

void Count(Store& store, const httplib::Request& request, httplib::Response& response) {
  const Parsed<std::map<std::string, BannerCount>> counts = ParseBannerCounts(request.body);
  if (!counts) return Refuse(response, counts.error);
  store.AddBannerCounts(*counts.value);
  ReplyJson(response, 200, {{"success", true}});
}

}  // namespace

void AddAdsBannerRoutes(RouteTable& routes) {
  Store& store = routes.Data();
  routes.Get("/adsBanners", "/adsBanners", RequireToken(store, setting::kClientToken, List));
  for (const char* path : {"/adsBanners/click", "/adsBanners/view", "/adsBanners/events"}) {
    routes.Post(path, path, RequireToken(store, setting::kClientToken, Count));
  }
}

}  // namespace tapline::server
