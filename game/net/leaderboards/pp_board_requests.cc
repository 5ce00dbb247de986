/*
 * Builds the requests for the song-PP and total-PP boards and names the fields of requests and
 * answers for conversion. Board keys are joined with '_': the total board has the base key, and a
 * player's own board adds the player's id to it. The constructors fill in keys and limits, so a
 * caller passes only the player, the song result or the total.
 */
#include "game/net/leaderboards/pp_board_requests.h"

#include <algorithm>

#include "engine/platform/application.h"
#include "engine/text/number_format.h"
#include "game/core/game_config.h"
#include "game/net/leaderboards/song_board_requests.h"

namespace tapline {
namespace {

// '_' separates the parts of a key, so it is replaced inside the song id: "my_song" becomes
// "my+song".
std::string SongIdForKey(std::string songId) {
  std::replace(songId.begin(), songId.end(), '_', '+');
  return songId;
}

}  // namespace

std::string TotalPPBoardKey() {
  return engine::Application::Identifier() + "_" + GameConfig::PP_RANKING_TABLE_KEY;
}

GetPlayerPPLeaderboardRequest::GetPlayerPPLeaderboardRequest(const std::string& playerId)
    : leaderboardKey(playerId.empty() ? OwnLeaderboardKey() : TotalPPBoardKey() + "_" + playerId),
      top(GameConfig::TOP_PP_EACH_PLAYER) {}

// Reads the id from a new ExtendedRequest, so the key does not depend on a request whose deviceId
// was replaced, as PostPlayerPPRequest does.
std::string GetPlayerPPLeaderboardRequest::OwnLeaderboardKey() {
  return TotalPPBoardKey() + "_" + ExtendedRequest().deviceId;
}

void GetPlayerPPLeaderboardRequest::Describe(engine::RecordBuilder<GetPlayerPPLeaderboardRequest>& r) {
  r.Inherit<ExtendedRequest>()
      .Field("leaderboardKey", &GetPlayerPPLeaderboardRequest::leaderboardKey)
      .Field("top", &GetPlayerPPLeaderboardRequest::top);
}

const std::vector<LeaderboardSongPP>& GetPlayerPPLeaderboardResponse::TopPlayers() const {
  // The static empty list gives the returned reference something to refer to when the answer had
  // no board.
  static const std::vector<LeaderboardSongPP> kNone;
  return board ? *board : kNone;
}

void GetPlayerPPLeaderboardResponse::Describe(engine::RecordBuilder<GetPlayerPPLeaderboardResponse>& r) {
  r.Field("board", &GetPlayerPPLeaderboardResponse::board);
}

// The user key joins song, difficulty, maximum PP and speed, in another order than the parameters:
// "my_song", difficulty 2, maximum 300 and speed 1.5 give "my+song_2_300_1.5". The invariant
// culture keeps the decimal sign independent of the device's language.
PostPlayerPPRequest::PostPlayerPPRequest(const std::string& songId, int pp, int difficultyMaxPP,
                                         int difficulty, float speed)
    : userKey(SongIdForKey(songId) + "_" + std::to_string(difficulty) + "_" +
              std::to_string(difficultyMaxPP) + "_" +
              engine::NumberFormat::ToString(speed, engine::CultureInfo::Invariant())),
      leaderboardKey(GetPlayerPPLeaderboardRequest::OwnLeaderboardKey()),
      value(pp),
      maxRank(GameConfig::TOP_PP_EACH_PLAYER) {
  // Puts the song id in the inherited deviceId; the player is identified by leaderboardKey, built
  // above from the device's own id. LeaderboardClient uses this field as the outbox entry, so each
  // song waits on its own.
  deviceId = SongIdForKey(songId);
}

void PostPlayerPPRequest::Describe(engine::RecordBuilder<PostPlayerPPRequest>& r) {
  r.Inherit<ExtendedRequest>()
      .Field("userKey", &PostPlayerPPRequest::userKey)
      .Field("leaderboardKey", &PostPlayerPPRequest::leaderboardKey)
      .Field("value", &PostPlayerPPRequest::value)
      .Field("maxRank", &PostPlayerPPRequest::maxRank);
}

void PostPlayerPPResponse::Describe(engine::RecordBuilder<PostPlayerPPResponse>& r) {
  r.Field("board", &PostPlayerPPResponse::board);
}

GetTotalPPLeaderboardRequest::GetTotalPPLeaderboardRequest()
    : leaderboardKey(TotalPPBoardKey()),
      top(GameConfig::TOP_PLAYER_PP_RANKING),
      before(GameConfig::NUM_PLAYER_PP_BEFORE) {}

void GetTotalPPLeaderboardRequest::Describe(engine::RecordBuilder<GetTotalPPLeaderboardRequest>& r) {
  r.Inherit<ExtendedRequest>()
      .Field("leaderboardKey", &GetTotalPPLeaderboardRequest::leaderboardKey)
      .Field("top", &GetTotalPPLeaderboardRequest::top)
      .Field("before", &GetTotalPPLeaderboardRequest::before);
}

void GetTotalPPLeaderboardResponse::Describe(engine::RecordBuilder<GetTotalPPLeaderboardResponse>& r) {
  r.Field("board", &GetTotalPPLeaderboardResponse::board)
      .Field("playerPosition", &GetTotalPPLeaderboardResponse::playerPosition);
}

// The descriptor is taken at construction, so a post that waits in the outbox is sent again with
// the one it had then.
PostTotalPPRequest::PostTotalPPRequest(int totalPP)
    : userKey(OwnPlayerDescriptor()),
      leaderboardKey(TotalPPBoardKey()),
      value(totalPP),
      maxRank(GameConfig::TOTAL_PLAYER_PP_RANKING) {}

void PostTotalPPRequest::Describe(engine::RecordBuilder<PostTotalPPRequest>& r) {
  r.Inherit<ExtendedRequest>()
      .Field("userKey", &PostTotalPPRequest::userKey)
      .Field("leaderboardKey", &PostTotalPPRequest::leaderboardKey)
      .Field("value", &PostTotalPPRequest::value)
      .Field("maxRank", &PostTotalPPRequest::maxRank);
}

}  // namespace tapline
