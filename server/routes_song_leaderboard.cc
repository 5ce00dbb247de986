/*
 * Takes posts to the song boards, PP boards and statistics rows through one path, and reads them
 * back through the same path. A POST is parsed once to find its kind, which decides whether it
 * goes to the board store or to the rows in the main store; a GET is told apart by the query
 * parameters it has. Both routes need the song leaderboard's own token, and board settings come
 * from the remote values.
 */
#include <memory>

#include "server/board_posts.h"
#include "server/board_store.h"
#include "server/player_info_rows.h"
#include "server/request_parsing.h"
#include "server/routes.h"
#include "server/setting_names.h"

namespace tapline::server {
namespace {

// The game is served these; the server reads them as the game does, with the game's defaults.
std::string RemoteText(Store& store, const std::string& key, std::string fallback) {
  const std::map<std::string, std::string> values = store.RemoteValues();
  const auto found = values.find(key);
  // An empty stored value counts as absent and gives the fallback.
  return found == values.end() || found->second.empty() ? fallback : found->second;
}

// The whole text must be a number: "25" gives 25, while "25x" leaves `end` on the x and gives the
// fallback, as does an empty or missing value.
int64_t RemoteInteger(Store& store, const std::string& key, int64_t fallback) {
  const std::string text = RemoteText(store, key, "");
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  return text.empty() || *end != '\0' ? fallback : value;
}

// Here playerId is the entry's descriptor, not the key it is ranked under. The index is left out
// for callers that show a board without places.
nlohmann::json Entries(const std::vector<RankedEntry>& entries, bool withIndex) {
  nlohmann::json board = nlohmann::json::array();
  for (const RankedEntry& ranked : entries) {
    nlohmann::json entry = {{"playerId", ranked.entry.descriptor},
                            {"gamePackageId", ranked.entry.packageId},
                            {"score", ranked.entry.score}};
    if (withIndex) entry["index"] = ranked.index;
    board.push_back(std::move(entry));
  }
  return board;
}

// Reads the body again with the reader for statistics rows, since PostBoard's own parse served to
// tell the kind. It makes its own refusals, so a post that got through the first check can still
// be turned down here.
void PostPlayerInfo(Store& store, const httplib::Request& request, httplib::Response& response) {
  const Parsed<PlayerInfoPost> checked = ReadPlayerInfoPost(request.body, store);
  if (!checked.value) return Refuse(response, checked.error, checked.status);
  store.UpsertPlayerInfo(checked.value->leaderboardKey, checked.value->row);
  ReplyJson(response, 200, {{"success", true}});
}

void PostBoard(Store& store, BoardStore& boards, const httplib::Request& request,
               httplib::Response& response) {
  const CheckedPost checked =
      ReadBoardPost(request.body, RemoteText(store, "PP_RANKING_TABLE_KEY", "pp10"), StoredLimits(store));
  if (!checked.value) return Refuse(response, checked.error, checked.status);
  const BoardPost& post = *checked.value;
  const int64_t places = RemoteInteger(store, "TOP_PP_EACH_PLAYER", 25);
  switch (post.kind) {
    case BoardPostKind::kPlayerInfo:
      return PostPlayerInfo(store, request, response);
    case BoardPostKind::kTotalPP: {
      // The player's song-PP board is named after the total board and the entry: board b and entry
      // d1 give b_d1.
      const std::string ppBoard = post.board + "_" + post.entry.entry;
      // The total is checked against what the server itself holds, so the songs behind it must be
      // on the player's board first. With 25 places, a total equal to the weighted sum of the top
      // 25 passes and a higher one gets 422, leaving the total board untouched.
      if (post.entry.score > static_cast<double>(WeightedPP(boards.Top(ppBoard, places), places)))
        return ReplyJson(response, 422,
                         {{"success", false}, {"message", "The total is over the player's weighted PP."}});
      boards.KeepBest(post.board, post.entry);
      return ReplyJson(response, 200, nlohmann::json::object());
    }
    case BoardPostKind::kPlayerPP:
      boards.KeepBest(post.board, post.entry);
      // Read after KeepBest, so the player sees the board with this score considered, down to the
      // rank the post asked for.
      return ReplyJson(response, 200, {{"board", Entries(boards.Top(post.board, post.maxRank), true)}});
    case BoardPostKind::kSongScore:
      boards.KeepBest(post.board, post.entry);
      return ReplyJson(response, 200, nlohmann::json::object());
  }
}

// A "top" or "before" query value; absent gives `fallback`.
std::optional<int64_t> Count(const httplib::Request& request, const char* name, int64_t fallback) {
  // A parameter that is present but empty doesn't get the fallback; it goes to ParseCount like any
  // other text.
  if (!request.has_param(name)) return fallback;
  return ParseCount(request.get_param_value(name));
}

// Three boards share the path: the total-PP board with the asker's place ("deviceId" and "before"), a
// song-PP board ("top"), and by key alone the player's statistics rows, else a song's board.
void GetBoard(Store& store, BoardStore& boards, const httplib::Request& request,
              httplib::Response& response) {
  const std::string key = request.get_param_value("leaderboardKey");
  if (key.empty()) return Refuse(response, "The request names no leaderboard.");
  const std::optional<int64_t> top = Count(request, "top", 100);
  const std::optional<int64_t> before = Count(request, "before", 0);
  // Both counts are checked whichever board is asked for, so an unreadable "before" refuses even a
  // request for statistics rows.
  if (!top || !before) return Refuse(response, "The counts are not numbers.");
  if (*top > kMaxBoardPlaces || *before > kMaxPlacesBefore)
    return Refuse(response, "At most 1000 places, and 100 before the player's, are served.");
  // Tested first, so a request with both "deviceId" and "top" gets the total-PP form, with "top"
  // setting its length (100 when absent).
  if (request.has_param("deviceId")) {
    return ReplyJson(response, 200,
                     {{"board", Entries(boards.Top(key, *top), true)},
                      {"playerPosition",
                       Entries(boards.Around(key, request.get_param_value("deviceId"), *before), true)}});
  }
  // Asks whether the parameter was sent, because its value can't tell: a sent 100 and the default
  // look the same.
  if (request.has_param("top"))
    return ReplyJson(response, 200, {{"board", Entries(boards.Top(key, *top), true)}});
  const std::vector<PlayerInfoRow> rows = store.PlayerInfoRows(key);
  // Rows take precedence over a board of the same key. Without rows, the song's board is answered
  // with 100 places and no index.
  if (rows.empty()) return ReplyJson(response, 200, {{"board", Entries(boards.Top(key, 100), false)}});
  nlohmann::json board = nlohmann::json::array();
  for (const PlayerInfoRow& row : rows)
    board.push_back({{"playerId", row.userKey}, {"gamePackageId", row.packageId}, {"score", row.value}});
  ReplyJson(response, 200, {{"board", board}});
}

}  // namespace

void AddSongLeaderboardRoutes(RouteTable& routes) {
  Store& store = routes.Data();
  // Both handlers copy this pointer and so share one board store, while the main store is held by
  // reference and must outlive the routes.
  std::shared_ptr<BoardStore> boards = routes.Boards();
  routes.Post("/songLeaderboard/leaderboard", "/songLeaderboard/leaderboard",
              RequireToken(store, setting::kSongLeaderboardToken,
                           [&store, boards](const httplib::Request& request, httplib::Response& response) {
                             PostBoard(store, *boards, request, response);
                           }));
  routes.Get("/songLeaderboard/leaderboard", "/songLeaderboard/leaderboard",
             RequireToken(store, setting::kSongLeaderboardToken,
                          [&store, boards](const httplib::Request& request, httplib::Response& response) {
                            GetBoard(store, *boards, request, response);
                          }));
}

}  // namespace tapline::server
