#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/deployment_settings.h"
#include "game/net/http/rest_service_base.h"
#include "game/net/leaderboards/game_mode_board_requests.h"
#include "game/net/leaderboards/leaderboard_outbox.h"
#include "game/net/leaderboards/pp_board_requests.h"
#include "game/net/leaderboards/song_board_requests.h"

namespace tapline {

// The game's two leaderboard services: "leaderboard" of the deployment keeps one board per game mode,
// "songLeaderboard" the song boards, each player's song-PP board and the total-PP board. The PP calls do
// nothing while PP ranking is off, the song-board calls while song boards are off: no request, no
// callback. Otherwise each call ends in one callback as RestServiceBase gives it.
//
// Where a song score's posted mark goes once the service took it: the high score's mode and key.
struct SongScoreMark {
  GameMode mode = GameMode::FreePlay;
  std::string key;
};

// A PP, total, song-score or game-mode post that meets no connection or a 5xx waits in the
// LeaderboardOutbox; any other answer takes it out (a refusal is logged). The waiting posts go again, in
// order, on SendPending and after every post the service took, each doing then what its first caller would
// have done.
class LeaderboardClient : public RestServiceBase {
 public:
  LeaderboardClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings);
  ~LeaderboardClient() override;

  void GetTotalPPLeaderboard(const GetTotalPPLeaderboardRequest& request,
                             std::function<void(const GetTotalPPLeaderboardResponse&)> onSuccess,
                             Failed onFailed = {});
  void GetPlayerPPLeaderboard(const GetPlayerPPLeaderboardRequest& request,
                              std::function<void(const GetPlayerPPLeaderboardResponse&)> onSuccess,
                              Failed onFailed = {});
  void PostPlayerPP(const PostPlayerPPRequest& request,
                    std::function<void(const PostPlayerPPResponse&)> onSuccess, Failed onFailed = {});
  void GetGameModeLeaderboard(const GetGameModeLeaderboardRequest& request,
                              std::function<void(const GetGameModeLeaderboardResponse&)> onSuccess,
                              Failed onFailed = {});
  void PostGameModeScore(const PostGameModeScoreRequest& request,
                         std::function<void(const PostGameModeScoreResponse&)> onSuccess,
                         Failed onFailed = {});
  void PostSongScore(const PostSongScoreRequest& request,
                     std::function<void(const PostSongScoreResponse&)> onSuccess, Failed onFailed = {},
                     const SongScoreMark& mark = {});
  void GetSongLeaderboard(const GetSongLeaderboardRequest& request,
                          std::function<void(const GetSongLeaderboardResponse&)> onSuccess,
                          Failed onFailed = {});
  void PostTotalPP(const PostTotalPPRequest& request,
                   std::function<void(const PostTotalPPResponse&)> onSuccess, Failed onFailed = {});

  // Sends the waiting posts whose switch is on and that are not on their way already.
  void SendPending();

 private:
  // What outlives the client for the answers still on their way.
  struct Shared {
    LeaderboardClient* owner = nullptr;
    std::set<std::string> inFlight;
  };

  template <class Request, class Response>
  void PostKept(Service& service, const std::string& path, const OutboxPost& kept, const Request& request,
                std::function<void(const Response&)> onSuccess, Failed onFailed);
  template <class Request>
  static OutboxPost Kept(const char* kind, const Request& request, float value);

  Service gameModeService_;
  Service songService_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace tapline
