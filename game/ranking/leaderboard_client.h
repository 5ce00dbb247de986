#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ranking/post_song_score_request.h"

namespace tapline {

// The song-leaderboard side of the game server: posts a score as JSON to `baseUrl` + "/leaderboard" and
// answers with the server's record. Nothing is sent while server calls are off
// (GameConfig::IS_CALL_API_REQUEST below 1) or no server address is set; a failure calls `failed` (when
// given) and never `done`.
class LeaderboardClient {
 public:
  // Requests run as routines of `host`, so they end with it.
  explicit LeaderboardClient(engine::Ref<engine::Component> host) : host_(host) {}

  std::string baseUrl;

  void PostSongScore(const PostSongScoreRequest& request,
                     std::function<void(const PostSongScoreResponse&)> done,
                     std::function<void()> failed = {});

 private:
  engine::Ref<engine::Component> host_;
};

}  // namespace tapline
