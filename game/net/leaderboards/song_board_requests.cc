/*
 * Builds the keys and request records for reading and posting song scores. Both requests take
 * their board key from SongBoardKey, so a posted score goes to the same board that is later read
 * for that song and mode.
 */
#include "game/net/leaderboards/song_board_requests.h"

#include "engine/core/enum_names.h"
#include "engine/platform/application.h"
#include "game/storage/storage_registry.h"

namespace tapline {

// The mode enters by name, not number: application id "app", mode name "M" and song "s1" give
// "app_M_s1". A mode whose name changes therefore gets a different board.
std::string SongBoardKey(const std::string& songId, GameMode mode) {
  return engine::Application::Identifier() + "_" + std::string(engine::EnumToName(mode)) + "_" + songId;
}

std::string OwnPlayerDescriptor() {
  const IPlayerSelectionStorage& player = StorageRegistry::Instance().PlayerSelections();
  // A default-built ExtendedRequest supplies the device id, so the descriptor matches the id the
  // requests themselves start with.
  return ExtendedRequest().deviceId + "_" + player.PlayerName() + "_" + player.PlayerAvatarId();
}

GetSongLeaderboardRequest::GetSongLeaderboardRequest(const std::string& songId, GameMode mode)
    : leaderboardKey(SongBoardKey(songId, mode)) {}

void GetSongLeaderboardRequest::Describe(engine::RecordBuilder<GetSongLeaderboardRequest>& r) {
  r.Inherit<ExtendedRequest>().Field("leaderboardKey", &GetSongLeaderboardRequest::leaderboardKey);
}

void GetSongLeaderboardResponse::Describe(engine::RecordBuilder<GetSongLeaderboardResponse>& r) {
  r.Field("board", &GetSongLeaderboardResponse::board);
}

PostSongScoreRequest::PostSongScoreRequest(const std::string& songId, GameMode mode, float score)
    : userKey(OwnPlayerDescriptor()),
      leaderboardKey(SongBoardKey(songId, mode)),
      value(score),
      gameMode(static_cast<int>(mode)) {}

void PostSongScoreRequest::Describe(engine::RecordBuilder<PostSongScoreRequest>& r) {
  r.Inherit<ExtendedRequest>()
      .Field("userKey", &PostSongScoreRequest::userKey)
      .Field("leaderboardKey", &PostSongScoreRequest::leaderboardKey)
      .Field("value", &PostSongScoreRequest::value)
      .Field("gameMode", &PostSongScoreRequest::gameMode);
}

}  // namespace tapline
