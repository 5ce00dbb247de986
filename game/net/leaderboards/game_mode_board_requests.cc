/*
 * Fills and describes the records that fetch a game mode's leaderboard and post a score to it. The
 * mode travels as a name and a number taken from the same GameMode; Describe names the fields of
 * each record, and ToQuery gives the fetch as query pairs.
 */
#include "game/net/leaderboards/game_mode_board_requests.h"

#include "engine/core/enum_names.h"
#include "game/storage/storage_registry.h"

namespace tapline {

// Sets both forms of the mode together. ToQuery sends only the name, so changing gameMode alone
// would not change the board asked for.
void GetGameModeLeaderboardRequest::SetGameMode(GameMode mode) {
  gameMode = static_cast<int>(mode);
  gameModeName = engine::EnumToName(mode);
}

HttpPairs GetGameModeLeaderboardRequest::ToQuery() const {
  return {
      {"os", os}, {"deviceId", deviceId}, {"gamePackageId", gamePackageId}, {"gameModeName", gameModeName}};
}

void GetGameModeLeaderboardRequest::Describe(engine::RecordBuilder<GetGameModeLeaderboardRequest>& r) {
  r.Inherit<ExtendedRequest>()
      .Field("gameModeName", &GetGameModeLeaderboardRequest::gameModeName)
      .Field("gameMode", &GetGameModeLeaderboardRequest::gameMode);
}

void GetGameModeLeaderboardResponse::Describe(engine::RecordBuilder<GetGameModeLeaderboardResponse>& r) {
  r.Field("gameMode", &GetGameModeLeaderboardResponse::gameMode)
      .Field("topPlayers", &GetGameModeLeaderboardResponse::topPlayers);
}

// Adds no field: the answer to a posted score has the shape of a fetched board.
void PostGameModeScoreResponse::Describe(engine::RecordBuilder<PostGameModeScoreResponse>& r) {
  r.Inherit<GetGameModeLeaderboardResponse>();
}

PostGameModeScoreRequest::PostGameModeScoreRequest(GameMode mode, int score)
    : gameModeName(engine::EnumToName(mode)),
      gameMode(static_cast<int>(mode)),
      player(GamePlayer::Own()),
      score(score) {
  // Replaces the avatar GamePlayer::Own() gave with the one selected now; a later change of
  // selection does not reach this request.
  player.avatarId = StorageRegistry::Instance().PlayerSelections().PlayerAvatarId();
}

void PostGameModeScoreRequest::Describe(engine::RecordBuilder<PostGameModeScoreRequest>& r) {
  r.Field("gameModeName", &PostGameModeScoreRequest::gameModeName)
      .Field("gameMode", &PostGameModeScoreRequest::gameMode)
      .Field("player", &PostGameModeScoreRequest::player)
      .Field("score", &PostGameModeScoreRequest::score);
}

}  // namespace tapline
