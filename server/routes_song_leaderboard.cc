#include "server/request_parsing.h"
#include "server/routes.h"
#include "server/setting_names.h"

namespace tapline::server {
namespace {

void PostRow(Store& store, const httplib::Request& request, httplib::Response& response) {
  const Parsed<PlayerInfoPost> post = ParsePlayerInfoPost(request.body);
  if (!post) return Refuse(response, post.error);
  store.UpsertPlayerInfo(post.value->leaderboardKey, post.value->row);
  ReplyJson(response, 200, {{"success", true}});
}

// Each row as a player entry whose playerId is the row's user key and whose score is its value.
void GetRows(Store& store, const httplib::Request& request, httplib::Response& response) {
  const std::string key = request.get_param_value("leaderboardKey");
  if (key.empty()) return Refuse(response, "The request names no leaderboard.");
  nlohmann::json board = nlohmann::json::array();
  for (const PlayerInfoRow& row : store.PlayerInfoRows(key)) {
    board.push_back({{"playerId", row.userKey}, {"gamePackageId", row.packageId}, {"score", row.value}});
  }
  ReplyJson(response, 200, {{"board", board}});
}

}  // namespace

void AddSongLeaderboardRoutes(RouteTable& routes) {
  Store& store = routes.Data();
  routes.Post("/songLeaderboard/leaderboard", "/songLeaderboard/leaderboard",
              RequireToken(store, setting::kSongLeaderboardToken, PostRow));
  routes.Get("/songLeaderboard/leaderboard", "/songLeaderboard/leaderboard",
             RequireToken(store, setting::kSongLeaderboardToken, GetRows));
}

}  // namespace tapline::server
