/*
 * Builds the leaderboard keys and records for player-information rows. Posting always uses the
 * device's own key, while reading can name another player, and both go through LeaderboardKeyOf so
 * that the two sides agree on the key's form.
 */
#include "game/net/player_info_requests.h"

#include "engine/platform/application.h"
#include "game/core/game_config.h"

namespace tapline {

// The row supplies only its user key and score; the board is not the caller's choice.
PostPlayerInfoRequest::PostPlayerInfoRequest(const PlayerInfoRowData& row)
    : userKey(row.UserKey()), leaderboardKey(GetPlayerInfoRequest::OwnLeaderboardKey()), value(row.score) {}

void PostPlayerInfoRequest::Describe(engine::RecordBuilder<PostPlayerInfoRequest>& r) {
  r.Inherit<ExtendedRequest>()
      .Field("userKey", &PostPlayerInfoRequest::userKey)
      .Field("leaderboardKey", &PostPlayerInfoRequest::leaderboardKey)
      .Field("value", &PostPlayerInfoRequest::value);
}

// An empty id is replaced here and not in LeaderboardKeyOf, which would turn it into a key ending
// in "_".
GetPlayerInfoRequest::GetPlayerInfoRequest(std::string_view playerId)
    : leaderboardKey(playerId.empty() ? OwnLeaderboardKey() : LeaderboardKeyOf(playerId)) {}

std::string GetPlayerInfoRequest::LeaderboardKeyOf(std::string_view playerId) {
  // With application id "app", table key "T" and player "p1" the key is "app_T_p1". The view is
  // copied into a string because the two types have no common "+" here.
  return engine::Application::Identifier() + "_" + GameConfig::PLAYER_INFO_TABLE_KEY + "_" +
         std::string(playerId);
}

std::string GetPlayerInfoRequest::OwnLeaderboardKey() {
  return LeaderboardKeyOf(ExtendedRequest().deviceId);
}

void GetPlayerInfoRequest::Describe(engine::RecordBuilder<GetPlayerInfoRequest>& r) {
  r.Inherit<ExtendedRequest>().Field("leaderboardKey", &GetPlayerInfoRequest::leaderboardKey);
}

void GetPlayerInfoResponse::Describe(engine::RecordBuilder<GetPlayerInfoResponse>& r) {
  r.Field("board", &GetPlayerInfoResponse::board);
}

void PlayerInfoUpdateResponse::Describe(engine::RecordBuilder<PlayerInfoUpdateResponse>& r) {
  r.Inherit<GeneralResponse>();
}

void UploadAvatarResponse::Describe(engine::RecordBuilder<UploadAvatarResponse>& r) {
  r.Inherit<GeneralResponse>().Field("avatarId", &UploadAvatarResponse::avatarId);
}

}  // namespace tapline
