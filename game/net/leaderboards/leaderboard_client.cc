/*
 * Sends the score and PP posts and the board reads to two services, and keeps posts that failed
 * for a later try. A post becomes an OutboxPost, PostKept sends it and marks its id in inFlight,
 * and the answer clears the mark and updates LeaderboardOutbox. A taken post also triggers
 * SendPending, which rebuilds each waiting request from its JSON and sends it through PostKept
 * again. The handlers hold shared_, so they can still update the outbox when the client is gone.
 */
#include "game/net/leaderboards/leaderboard_client.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/text/strings.h"
#include "game/core/common_util.h"
#include "game/core/debug_logger.h"
#include "game/net/leaderboards/game_mode_leaderboard_registry.h"
#include "game/ranking/player_pp_system.h"
#include "game/ranking/song_leaderboard_rules.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// The device id identifies the player, so the developer log shows it masked.
std::string MaskedDeviceId(const std::string& text) {
  // The whole text is searched, not just the deviceId field, since the key of the player's own PP
  // board ends with the same id.
  const std::string id = ExtendedRequest().deviceId;
  return id.empty() ? text : engine::Strings::Replace(text, id, "***");
}

template <class Request>
void LogPost(const char* what, const Request& request) {
  // The check comes first so that no JSON is built while debug mode is off.
  if (DebugMode::on)
    DebugLogger::Log(std::string(what) + " " + MaskedDeviceId(CommonUtil::ToPrettyJson(request)));
}

std::string OutboxId(const OutboxPost& post) {
  // The value is left out, so a post of 900 on its way also holds back a waiting 700 for the same
  // board and entry. The line breaks keep the parts apart: "a", "bc" and "ab", "c" give different
  // ids.
  return post.kind + '\n' + post.board + '\n' + post.entry;
}

// No answer, or a server that failed: the same post may be taken later.
bool WorthResending(const RequestError& error) {
  // For example, 0 and 503 are kept for another try, while 404 is final.
  return error.statusCode == 0 || error.statusCode >= 500;
}

}  // namespace

LeaderboardClient::LeaderboardClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings)
    : RestServiceBase(host, "LeaderboardClient",
                      {settings.Service("leaderboard"), settings.Service("songLeaderboard")}),
      gameModeService_(ServiceOf(settings, "leaderboard", "Game-mode leaderboard service")),
      songService_(ServiceOf(settings, "songLeaderboard", "Song leaderboard service")) {
  shared_->owner = this;
}

LeaderboardClient::~LeaderboardClient() {
  // Handlers that run after this point see the null owner and send nothing more through the
  // client.
  shared_->owner = nullptr;
}

template <class Request>
OutboxPost LeaderboardClient::Kept(const char* kind, const Request& request, float value) {
  // Board and entry decide which waiting posts replace one another. A song-PP request carries the
  // song id in deviceId, so one post per song can wait; a total-PP request carries the device's
  // own id.
  OutboxPost post;
  post.kind = kind;
  post.board = request.leaderboardKey;
  post.entry = request.deviceId;
  post.value = value;
  post.request = engine::ToJsonText(request, -1);
  return post;
}

template <class Request, class Response>
void LeaderboardClient::PostKept(Service& service, const std::string& path, const OutboxPost& kept,
                                 const Request& request, std::function<void(const Response&)> onSuccess,
                                 Failed onFailed) {
  const ServiceEndpoint* endpoint = EndpointFor(service, onFailed);
  // Returning before the id is marked matters: without a request no handler would clear it, and
  // SendPending would skip that post from then on.
  if (!endpoint) return;
  const std::string id = OutboxId(kept);
  shared_->inFlight.insert(id);
  auto taken = [shared = shared_, kept, id, onSuccess = std::move(onSuccess)](const Response& response) {
    // The mark and the waiting copy go before SendPending runs, otherwise this same post could be
    // sent again. Drop removes values up to the one taken, so a higher one that failed meanwhile
    // still waits.
    shared->inFlight.erase(id);
    LeaderboardOutbox::Drop(kept.kind, kept.board, kept.entry, kept.value);
    if (onSuccess) onSuccess(response);
    // Only a success starts the next round. A failure does not, so a service that is down is not
    // asked in a loop.
    if (shared->owner) shared->owner->SendPending();
  };
  auto failed = [shared = shared_, kept, id, onFailed = std::move(onFailed)](const RequestError& error) {
    shared->inFlight.erase(id);
    // Keep changes nothing when an equal or higher post already waits, so a failed resend leaves
    // the outbox as it was. A refused post is dropped, or every later SendPending would repeat it.
    if (WorthResending(error)) {
      LeaderboardOutbox::Keep(kept);
    } else {
      engine::Log::Warning(kept.kind + " refused (status " + std::to_string(error.statusCode) +
                           "): " + error.message);
      LeaderboardOutbox::Drop(kept.kind, kept.board, kept.entry, kept.value);
    }
    // Runs for both outcomes: the caller is told of the failure even when the post waits for
    // another try.
    if (onFailed) onFailed();
  };
  SendRequest<Response>(httpClient().Post(endpoint->url + path, request, TokenHeaders(*endpoint)),
                        std::move(taken), std::move(failed));
}

void LeaderboardClient::SendPending() {
  // Pending returns a copy, so handlers that change the outbox do not disturb this loop.
  for (const OutboxPost& post : LeaderboardOutbox::Pending()) {
    if (shared_->inFlight.count(OutboxId(post))) continue;
    // The result tells whether the entry could be read, not whether it was sent: a post whose
    // switch is off returns true and stays in the outbox. False, for unreadable JSON or an unknown
    // kind, drops it below.
    const bool sent = [&] {
      if (post.kind == "PostPlayerPP") {
        engine::Result<PostPlayerPPRequest> request = engine::FromJson<PostPlayerPPRequest>(post.request);
        if (!request) return false;
        if (PlayerPPSystem::IsRankingEnabled())
          PostKept<PostPlayerPPRequest, PostPlayerPPResponse>(
              songService_, "/leaderboard", post, request.Value(),
              [shared = shared_](const PostPlayerPPResponse&) {
                // The total is read when the answer arrives, not taken from the stored post, and
                // only while the client still exists.
                if (shared->owner)
                  shared->owner->PostTotalPP(PostTotalPPRequest(PlayerPPSystem::GetTotalPP()), {});
              },
              {});
        return true;
      }
      if (post.kind == "PostTotalPP") {
        engine::Result<PostTotalPPRequest> request = engine::FromJson<PostTotalPPRequest>(post.request);
        if (!request) return false;
        if (PlayerPPSystem::IsRankingEnabled())
          PostKept<PostTotalPPRequest, PostTotalPPResponse>(songService_, "/leaderboard", post,
                                                            request.Value(), {}, {});
        return true;
      }
      if (post.kind == "PostSongScore") {
        engine::Result<PostSongScoreRequest> request = engine::FromJson<PostSongScoreRequest>(post.request);
        if (!request) return false;
        if (SongLeaderboardRules::IsSongLeaderboardEnable())
          PostKept<PostSongScoreRequest, PostSongScoreResponse>(
              songService_, "/leaderboard", post, request.Value(),
              [mode = static_cast<GameMode>(post.markMode), key = post.markKey,
               score = static_cast<int>(post.value)](const PostSongScoreResponse&) {
                // An entry stored without a mark has an empty key and records nothing.
                if (!key.empty()) PlayerDataStore::SetPostedHighScore(mode, key, score);
              },
              {});
        return true;
      }
      if (post.kind == "PostGameModeScore") {
        engine::Result<PostGameModeScoreRequest> request =
            engine::FromJson<PostGameModeScoreRequest>(post.request);
        if (!request) return false;
        PostKept<PostGameModeScoreRequest, PostGameModeScoreResponse>(
            gameModeService_, "/player", post, request.Value(),
            [mode = static_cast<GameMode>(request.Value().gameMode),
             score = request.Value().score](const PostGameModeScoreResponse& r) {
              // Mode and score come from the stored request. This updates the cache and best score
              // that the first, failed try left unchanged.
              GameModeLeaderboardRegistry::Instance().OnScorePosted(mode, r.topPlayers, score);
            },
            {});
        return true;
      }
      return false;
    }();
    if (!sent) {
      engine::Log::Error("A waiting leaderboard post cannot be read; it is dropped: " + post.kind);
      LeaderboardOutbox::Drop(post.kind, post.board, post.entry, post.value);
    }
  }
}

void LeaderboardClient::GetTotalPPLeaderboard(
    const GetTotalPPLeaderboardRequest& request,
    std::function<void(const GetTotalPPLeaderboardResponse&)> onSuccess, Failed onFailed) {
  if (!PlayerPPSystem::IsRankingEnabled()) return;
  DebugLogger::Log("GetTotalPPLeaderboard :: request param :: leaderboardKey = " + request.leaderboardKey +
                   " deviceId = *** top = " + std::to_string(request.top) +
                   " before = " + std::to_string(request.before));
  GetFromService(songService_, "/leaderboard",
                 HttpPairs{{"leaderboardKey", request.leaderboardKey},
                           {"deviceId", request.deviceId},
                           {"top", std::to_string(request.top)},
                           {"before", std::to_string(request.before)}},
                 std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::GetPlayerPPLeaderboard(
    const GetPlayerPPLeaderboardRequest& request,
    std::function<void(const GetPlayerPPLeaderboardResponse&)> onSuccess, Failed onFailed) {
  if (!PlayerPPSystem::IsRankingEnabled()) return;
  GetFromService(songService_, "/leaderboard",
                 HttpPairs{{"leaderboardKey", request.leaderboardKey}, {"top", std::to_string(request.top)}},
                 std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::PostPlayerPP(const PostPlayerPPRequest& request,
                                     std::function<void(const PostPlayerPPResponse&)> onSuccess,
                                     Failed onFailed) {
  if (!PlayerPPSystem::IsRankingEnabled()) return;
  LogPost("PostPlayerPP", request);
  PostKept(songService_, "/leaderboard", Kept("PostPlayerPP", request, static_cast<float>(request.value)),
           request, std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::GetGameModeLeaderboard(
    const GetGameModeLeaderboardRequest& request,
    std::function<void(const GetGameModeLeaderboardResponse&)> onSuccess, Failed onFailed) {
  GetFromService(gameModeService_, "/", request.ToQuery(), std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::PostGameModeScore(const PostGameModeScoreRequest& request,
                                          std::function<void(const PostGameModeScoreResponse&)> onSuccess,
                                          Failed onFailed) {
  // Filled by hand because Kept reads leaderboardKey and deviceId, which this request does not
  // have; the mode name and the player id take their place.
  OutboxPost kept;
  kept.kind = "PostGameModeScore";
  kept.board = request.gameModeName;
  kept.entry = request.player.playerId;
  kept.value = static_cast<float>(request.score);
  kept.request = engine::ToJsonText(request, -1);
  PostKept(gameModeService_, "/player", kept, request, std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::PostSongScore(const PostSongScoreRequest& request,
                                      std::function<void(const PostSongScoreResponse&)> onSuccess,
                                      Failed onFailed, const SongScoreMark& mark) {
  if (!SongLeaderboardRules::IsSongLeaderboardEnable()) return;
  LogPost("PostSongScore", request);
  // The mark is not part of the request. It is stored so that a later SendPending can record the
  // posted score, since the caller's onSuccess is not kept in the outbox.
  OutboxPost kept = Kept("PostSongScore", request, request.value);
  kept.markMode = static_cast<int>(mark.mode);
  kept.markKey = mark.key;
  PostKept(songService_, "/leaderboard", kept, request, std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::GetSongLeaderboard(const GetSongLeaderboardRequest& request,
                                           std::function<void(const GetSongLeaderboardResponse&)> onSuccess,
                                           Failed onFailed) {
  if (!SongLeaderboardRules::IsSongLeaderboardEnable()) return;
  GetFromService(songService_, "/leaderboard", HttpPairs{{"leaderboardKey", request.leaderboardKey}},
                 std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::PostTotalPP(const PostTotalPPRequest& request,
                                    std::function<void(const PostTotalPPResponse&)> onSuccess,
                                    Failed onFailed) {
  if (!PlayerPPSystem::IsRankingEnabled()) return;
  LogPost("PostTotalPP", request);
  // The entry is the device's id, so one total waits, and the highest wins: if 1200 waits and a
  // post of 1100 fails, 1200 stays.
  PostKept(songService_, "/leaderboard", Kept("PostTotalPP", request, static_cast<float>(request.value)),
           request, std::move(onSuccess), std::move(onFailed));
}

}  // namespace tapline
