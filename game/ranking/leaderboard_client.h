#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "game/ranking/post_player_pp_request.h"
#include "game/ranking/post_song_score_request.h"

namespace tapline {

// The leaderboard side of the game server: posts a record as JSON to `baseUrl` + "/leaderboard" and
// answers with the server's record. Nothing is sent while server calls are off
// (GameConfig::IS_CALL_API_REQUEST below 1) or no server address is set, nor PP while PP ranking is off; a
// failure (also an answer that cannot be read whole) calls `failed` (when given) and never `done`.
class LeaderboardClient {
 public:
  // Requests run as routines of `host`, so they end with it.
  explicit LeaderboardClient(engine::Ref<engine::Component> host) : host_(host) {}

  std::string baseUrl;

  void PostSongScore(const PostSongScoreRequest& request,
                     std::function<void(const PostSongScoreResponse&)> done,
                     std::function<void()> failed = {});
  void PostPlayerPP(const PostPlayerPPRequest& request, std::function<void(const PostPlayerPPResponse&)> done,
                    std::function<void()> failed = {});
  void PostTotalPP(const PostTotalPPRequest& request, std::function<void(const PostTotalPPResponse&)> done,
                   std::function<void()> failed = {});

  // The reading of a PP post's answer: the whole record, or an error.
  static engine::Result<PostPlayerPPResponse> ReadPlayerPPResponse(std::string_view body);
  // What a PP post does with the body of a successful answer: `done` with the whole record, else `failed`.
  static void DeliverPlayerPPResponse(std::string_view body, const std::function<void(const PostPlayerPPResponse&)>& done,
                                      const std::function<void()>& failed);

 private:
  template <class Request, class Response>
  void Post(const char* what, bool allowed, const Request& request, std::function<void(const Response&)> done,
            std::function<void()> failed);

  engine::Ref<engine::Component> host_;
};

}  // namespace tapline
