/*
 * Answers reads of a game mode's board and posts to it, both with the board's top places and
 * behind the client token. A GET checks the mode's name and reads its board; a POST is checked
 * against the stored limits, handed to KeepBest and answered from the board it went to.
 */
#include <memory>

#include "server/board_posts.h"
#include "server/board_store.h"
#include "server/request_parsing.h"
#include "server/routes.h"
#include "server/setting_names.h"

namespace tapline::server {
namespace {

constexpr int64_t kBoardPlaces = 100;

// The entries carry no index, so a place is told by the order Top returned. The mode number is
// taken from the first entry; an empty board therefore answers 0 with an empty list.
nlohmann::json ModeBoard(BoardStore& boards, const std::string& board) {
  const std::vector<RankedEntry> top = boards.Top(board, kBoardPlaces);
  nlohmann::json players = nlohmann::json::array();
  for (const RankedEntry& ranked : top) {
    players.push_back({{"name", ranked.entry.name},
                       {"playerId", ranked.entry.entry},
                       {"gamePackageId", ranked.entry.packageId},
                       {"avatarId", ranked.entry.avatar},
                       {"score", ranked.entry.score}});
  }
  return {{"gameMode", top.empty() ? 0 : top.front().entry.mode}, {"topPlayers", players}};
}

}  // namespace

void AddGameModeLeaderboardRoutes(RouteTable& routes) {
  Store& store = routes.Data();
  std::shared_ptr<BoardStore> boards = routes.Boards();
  routes.Get("/leaderboard/", "/leaderboard/",
             RequireToken(store, setting::kClientToken,
                          [boards](const httplib::Request& request, httplib::Response& response) {
                            const std::string mode = request.get_param_value("gameModeName");
                            // Checked before the name becomes part of a board's key. Mode x reads
                            // board mode_x, and ReadGameModePost must name the board the same way,
                            // or posted scores would not show up here.
                            if (!IsGameModeName(mode))
                              return Refuse(response, "The request names none of the game's modes.");
                            ReplyJson(response, 200, ModeBoard(*boards, "mode_" + mode));
                          }));
  routes.Post("/leaderboard/player", "/leaderboard/player",
              RequireToken(store, setting::kClientToken,
                           [&store, boards](const httplib::Request& request, httplib::Response& response) {
                             const CheckedPost checked = ReadGameModePost(request.body, StoredLimits(store));
                             if (!checked.value) return Refuse(response, checked.error, checked.status);
                             // Has to come before ModeBoard, so that the reply already takes this
                             // post into account.
                             boards->KeepBest(checked.value->board, checked.value->entry);
                             ReplyJson(response, 200, ModeBoard(*boards, checked.value->board));
                           }));
}

}  // namespace tapline::server
