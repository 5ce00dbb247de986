/*
 * Sends leaderboard reads and posts to two services, one for game modes and one for songs and PP.
 * The public methods check their feature switch, log where wanted, and pass a path with a query or
 * a record to the shared Get and Post templates. Those find the service's endpoint, add its token
 * headers and hand the request with both callbacks to SendRequest. A call stopped by its switch
 * ends silently, with neither callback run.
 */
#include "game/ranking/leaderboard_client.h"

#include <string>
#include <utility>

#include "game/core/common_util.h"
#include "game/core/debug_logger.h"
#include "game/ranking/player_pp_system.h"
#include "game/ranking/song_leaderboard_controller.h"

namespace tapline {
namespace {

// The device id identifies the player, so the developer log shows it masked.
std::string MaskedDeviceId(std::string text) {
  // A default-made request supplies the id to look for.
  const std::string id = ExtendedRequest().deviceId;
  // An empty id would match at every position, and the loop below would insert masks without end.
  if (id.empty()) return text;
  // The search resumes 3 characters on, just past the "***" put in, so it does not look at its own
  // mask again.
  for (size_t at = text.find(id); at != std::string::npos; at = text.find(id, at + 3))
    text.replace(at, id.size(), "***");
  return text;
}

template <class Request>
void LogPost(const char* what, const Request& request) {
  // The switch is tested first, so no JSON is built while debug mode is off.
  if (DebugMode::on)
    DebugLogger::Log(std::string(what) + " " + MaskedDeviceId(CommonUtil::ToPrettyJson(request)));
}

}  // namespace

// The base and the two service members look up the same settings entries, "leaderboard" and
// "songLeaderboard"; a renamed entry has to change in both places.
LeaderboardClient::LeaderboardClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings)
    : RestServiceBase(host, "LeaderboardClient",
                      {settings.Service("leaderboard"), settings.Service("songLeaderboard")}),
      gameModeService_(ServiceOf(settings, "leaderboard", "Game-mode leaderboard service")),
      songService_(ServiceOf(settings, "songLeaderboard", "Song leaderboard service")) {}

// Response is deduced from the callback's type, so callers pass a std::function and not a bare
// lambda. The path brings its own leading slash and is joined to the endpoint's address as it
// stands.
template <class Response>
void LeaderboardClient::Get(Service& service, const char* path, HttpPairs query,
                            std::function<void(const Response&)> onSuccess, Failed onFailed) {
  // Looked up while `onFailed` is still whole, since the send below moves it away. A null endpoint
  // ends the call with no request made.
  const ServiceEndpoint* endpoint = EndpointFor(service, onFailed);
  if (!endpoint) return;
  SendRequest<Response>(httpClient().Get(endpoint->url + path, TokenHeaders(*endpoint), std::move(query)),
                        std::move(onSuccess), Adapt(std::move(onFailed)));
}

// Differs from Get in what it carries: the record goes as the request itself, not as query pairs.
// Request and Response are both deduced from the arguments.
template <class Request, class Response>
void LeaderboardClient::Post(Service& service, const char* path, const Request& request,
                             std::function<void(const Response&)> onSuccess, Failed onFailed) {
  const ServiceEndpoint* endpoint = EndpointFor(service, onFailed);
  if (!endpoint) return;
  SendRequest<Response>(httpClient().Post(endpoint->url + path, request, TokenHeaders(*endpoint)),
                        std::move(onSuccess), Adapt(std::move(onFailed)));
}

void LeaderboardClient::GetTotalPPLeaderboard(
    const GetTotalPPLeaderboardRequest& request,
    std::function<void(const GetTotalPPLeaderboardResponse&)> onSuccess, Failed onFailed) {
  // A caller cannot count on an answer while ranking is off: not even `onFailed` is called.
  if (!PlayerPPSystem::IsRankingEnabled()) return;
  // This line is put together by hand and does not pass through MaskedDeviceId, so the mask is
  // written into the text.
  DebugLogger::Log("GetTotalPPLeaderboard :: request param :: leaderboardKey = " + request.leaderboardKey +
                   " deviceId = *** top = " + std::to_string(request.top) +
                   " before = " + std::to_string(request.before));
  Get(songService_, "/leaderboard",
      HttpPairs{{"leaderboardKey", request.leaderboardKey},
                {"deviceId", request.deviceId},
                {"top", std::to_string(request.top)},
                {"before", std::to_string(request.before)}},
      std::move(onSuccess), std::move(onFailed));
}

// Reads the same path as the total board, but sends just the key and the top count; the key tells
// the boards apart.
void LeaderboardClient::GetPlayerPPLeaderboard(
    const GetPlayerPPLeaderboardRequest& request,
    std::function<void(const GetPlayerPPLeaderboardResponse&)> onSuccess, Failed onFailed) {
  if (!PlayerPPSystem::IsRankingEnabled()) return;
  Get(songService_, "/leaderboard",
      HttpPairs{{"leaderboardKey", request.leaderboardKey}, {"top", std::to_string(request.top)}},
      std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::PostPlayerPP(const PostPlayerPPRequest& request,
                                     std::function<void(const PostPlayerPPResponse&)> onSuccess,
                                     Failed onFailed) {
  if (!PlayerPPSystem::IsRankingEnabled()) return;
  LogPost("PostPlayerPP", request);
  Post(songService_, "/leaderboard", request, std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::GetGameModeLeaderboard(
    const GetGameModeLeaderboardRequest& request,
    std::function<void(const GetGameModeLeaderboardResponse&)> onSuccess, Failed onFailed) {
  // No feature switch is asked for the game-mode board, here or in PostGameModeScore; the endpoint
  // lookup is the one check before sending.
  Get(gameModeService_, "/", request.ToQuery(), std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::PostGameModeScore(const PostGameModeScoreRequest& request,
                                          std::function<void(const PostGameModeScoreResponse&)> onSuccess,
                                          Failed onFailed) {
  Post(gameModeService_, "/player", request, std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::PostSongScore(const PostSongScoreRequest& request,
                                      std::function<void(const PostSongScoreResponse&)> onSuccess,
                                      Failed onFailed) {
  // Song scores and song boards hang on the song leaderboard's switch, not on the PP ranking one,
  // though both use the same service and path.
  if (!SongLeaderboardController::IsSongLeaderboardEnable()) return;
  LogPost("PostSongScore", request);
  Post(songService_, "/leaderboard", request, std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::GetSongLeaderboard(const GetSongLeaderboardRequest& request,
                                           std::function<void(const GetSongLeaderboardResponse&)> onSuccess,
                                           Failed onFailed) {
  if (!SongLeaderboardController::IsSongLeaderboardEnable()) return;
  Get(songService_, "/leaderboard", HttpPairs{{"leaderboardKey", request.leaderboardKey}},
      std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::PostTotalPP(const PostTotalPPRequest& request,
                                    std::function<void(const PostTotalPPResponse&)> onSuccess,
                                    Failed onFailed) {
  if (!PlayerPPSystem::IsRankingEnabled()) return;
  // Logged after the switch, so the log shows no post that ranking held back.
  LogPost("PostTotalPP", request);
  Post(songService_, "/leaderboard", request, std::move(onSuccess), std::move(onFailed));
}

}  // namespace tapline
