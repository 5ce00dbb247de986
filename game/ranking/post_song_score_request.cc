/*
 * Builds the post of a song score, keyed so that each pair of song and game mode has a leaderboard
 * of its own, and maps the request and its answer field by field.
 */
#include "game/ranking/post_song_score_request.h"

#include "engine/core/enum_names.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/storage/storage_registry.h"

namespace tapline {

PostSongScoreRequest::PostSongScoreRequest(const std::string& songId, GameMode mode, float score)
    : leaderboardKey(songId + "_" + engine::EnumToName(mode)), value(score) {
  const IPlayerSelectionStorage& player = StorageRegistry::Instance().PlayerSelections();
  // The entry is keyed by name and avatar as well as device, all read at construction; a rename
  // therefore shows only in requests built afterwards.
  userKey =
      engine::Services::Device().DeviceUniqueId() + "_" + player.PlayerName() + "_" + player.PlayerAvatarId();
}

void PostSongScoreRequest::Describe(engine::RecordBuilder<PostSongScoreRequest>& r) {
  r.Field("userKey", &PostSongScoreRequest::userKey)
      .Field("leaderboardKey", &PostSongScoreRequest::leaderboardKey)
      .Field("value", &PostSongScoreRequest::value);
}

void PostSongScoreResponse::Describe(engine::RecordBuilder<PostSongScoreResponse>& r) {
  r.Field("rank", &PostSongScoreResponse::rank).Field("value", &PostSongScoreResponse::value);
}

}  // namespace tapline
