#pragma once

#include <string>
#include <vector>

#include "engine/core/value_type.h"
#include "game/core/game_mode.h"
#include "game/net/http/extended_request.h"
#include "game/net/http/web_http_client.h"
#include "game/ranking/leaderboard_entries.h"

namespace tapline {

// Asks for a game mode's board.
struct GetGameModeLeaderboardRequest : ExtendedRequest {
  std::string gameModeName;
  int gameMode = 0;

  GetGameModeLeaderboardRequest() = default;
  explicit GetGameModeLeaderboardRequest(GameMode mode) { SetGameMode(mode); }

  // Sets the number and the enumeration name.
  void SetGameMode(GameMode mode);
  GameMode Mode() const { return static_cast<GameMode>(gameMode); }
  // "os", "deviceId", "gamePackageId", "gameModeName"; the number stays on the device.
  HttpPairs ToQuery() const;

  static void Describe(engine::RecordBuilder<GetGameModeLeaderboardRequest>& r);
};

// A game mode's board; also the answer to a posted score.
struct GetGameModeLeaderboardResponse {
  int gameMode = 0;
  std::vector<LeaderboardPlayer> topPlayers;

  const std::vector<LeaderboardPlayer>& TopPlayers() const { return topPlayers; }

  static void Describe(engine::RecordBuilder<GetGameModeLeaderboardResponse>& r);
};

struct PostGameModeScoreResponse : GetGameModeLeaderboardResponse {
  static void Describe(engine::RecordBuilder<PostGameModeScoreResponse>& r);
};

// A mode score of the device's player, named with the name stored now and the avatar chosen last.
struct PostGameModeScoreRequest {
  std::string gameModeName;
  int gameMode = 0;
  GamePlayer player;
  int score = 0;

  PostGameModeScoreRequest() = default;
  PostGameModeScoreRequest(GameMode mode, int score);

  static void Describe(engine::RecordBuilder<PostGameModeScoreRequest>& r);
};

}  // namespace tapline
