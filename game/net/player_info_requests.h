#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value_type.h"
#include "game/net/http/extended_request.h"
#include "game/ranking/player_info_row.h"

namespace tapline {

// Posts one row of the device's own player.
struct PostPlayerInfoRequest : ExtendedRequest {
  std::string userKey;
  std::string leaderboardKey;
  int32_t value = 0;

  PostPlayerInfoRequest() = default;
  // The row's user key and score under the own leaderboard key.
  explicit PostPlayerInfoRequest(const PlayerInfoRowData& row);

  static void Describe(engine::RecordBuilder<PostPlayerInfoRequest>& r);
};

// Asks for every row of one player.
struct GetPlayerInfoRequest : ExtendedRequest {
  std::string leaderboardKey;

  GetPlayerInfoRequest() = default;
  // The leaderboard key of `playerId`; the own key for the empty id.
  explicit GetPlayerInfoRequest(std::string_view playerId);

  // Application id, "_", GameConfig::PLAYER_INFO_TABLE_KEY, "_", `playerId`.
  static std::string LeaderboardKeyOf(std::string_view playerId);
  // The key of the device's own player.
  static std::string OwnLeaderboardKey();

  static void Describe(engine::RecordBuilder<GetPlayerInfoRequest>& r);
};

struct GetPlayerInfoResponse {
  // Absent when the answer has no "board"; callers test for it.
  std::optional<std::vector<PlayerInfoRowData>> board;

  static void Describe(engine::RecordBuilder<GetPlayerInfoResponse>& r);
};

struct PlayerInfoUpdateResponse : GeneralResponse {
  static void Describe(engine::RecordBuilder<PlayerInfoUpdateResponse>& r);
};

// The answer to an avatar upload: the id the server gave the image ("custom" + its own id).
struct UploadAvatarResponse : GeneralResponse {
  std::string avatarId;

  static void Describe(engine::RecordBuilder<UploadAvatarResponse>& r);
};

}  // namespace tapline
