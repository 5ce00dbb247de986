/*
 * Fills the bodies that post performance points: one play's points for a board of the player's
 * songs, and the player's total for a board that all devices running the application share. Both
 * board names grow from one prefix, and only the song board adds the device id to it. The
 * constructors pull limits, device id, name and avatar from global configuration, services and
 * storage, so those must be ready before a request is built.
 */
#include "game/ranking/post_player_pp_request.h"

#include <algorithm>

#include "engine/platform/application.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/text/number_format.h"
#include "game/core/game_config.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

std::string TotalBoardKey() {
  return engine::Application::Identifier() + "_" + GameConfig::PP_RANKING_TABLE_KEY;
}

}  // namespace

PostPlayerPPRequest::PostPlayerPPRequest(const std::string& songId, int pp, int difficultyMaxPP,
                                         int difficulty, float speed)
    : value(pp), maxRank(GameConfig::TOP_PP_EACH_PLAYER) {
  std::string song = songId;
  // The underscore separates the parts of userKey, so the id must not bring its own: "my_song" at
  // difficulty 2 with a maximum of 300 gives "my+song_2_300_" followed by the speed.
  std::replace(song.begin(), song.end(), '_', '+');
  deviceId = song;
  userKey = song + "_" + std::to_string(difficulty) + "_" + std::to_string(difficultyMaxPP) + "_" +
            engine::NumberFormat::ToString(speed);
  // The device id makes this board the player's own, which is why userKey has no need to name the
  // player.
  leaderboardKey = TotalBoardKey() + "_" + engine::Services::Device().DeviceUniqueId();
}

void PostPlayerPPRequest::Describe(engine::RecordBuilder<PostPlayerPPRequest>& r) {
  r.Field("deviceId", &PostPlayerPPRequest::deviceId)
      .Field("userKey", &PostPlayerPPRequest::userKey)
      .Field("leaderboardKey", &PostPlayerPPRequest::leaderboardKey)
      .Field("value", &PostPlayerPPRequest::value)
      .Field("maxRank", &PostPlayerPPRequest::maxRank);
}

void LeaderboardSongPP::Describe(engine::RecordBuilder<LeaderboardSongPP>& r) {
  r.Field("playerId", &LeaderboardSongPP::playerId)
      .Field("name", &LeaderboardSongPP::name)
      .Field("index", &LeaderboardSongPP::index)
      .Field("score", &LeaderboardSongPP::score);
}

void PostPlayerPPResponse::Describe(engine::RecordBuilder<PostPlayerPPResponse>& r) {
  r.Field("board", &PostPlayerPPResponse::board);
}

PostTotalPPRequest::PostTotalPPRequest(int totalPP)
    : leaderboardKey(TotalBoardKey()), value(totalPP), maxRank(GameConfig::TOTAL_PLAYER_PP_RANKING) {
  const IPlayerSelectionStorage& player = StorageRegistry::Instance().PlayerSelections();
  // Must be set before userKey, which starts with it. Name and avatar id are copied now, so a
  // request already built does not follow a later rename.
  deviceId = engine::Services::Device().DeviceUniqueId();
  userKey = deviceId + "_" + player.PlayerName() + "_" + player.PlayerAvatarId();
}

void PostTotalPPRequest::Describe(engine::RecordBuilder<PostTotalPPRequest>& r) {
  r.Field("deviceId", &PostTotalPPRequest::deviceId)
      .Field("userKey", &PostTotalPPRequest::userKey)
      .Field("leaderboardKey", &PostTotalPPRequest::leaderboardKey)
      .Field("value", &PostTotalPPRequest::value)
      .Field("maxRank", &PostTotalPPRequest::maxRank);
}

}  // namespace tapline
