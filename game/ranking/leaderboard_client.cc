#include "game/ranking/leaderboard_client.h"

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/data/record_json.h"
#include "engine/net/web_request.h"
#include "game/core/game_config.h"
#include "game/ranking/player_pp_system.h"

namespace tapline {

namespace {

// Reads the whole record or reports the failure; exactly one callback (when given) runs.
template <class Response>
void Deliver(const std::string& what, engine::Result<Response> response,
             const std::function<void(const Response&)>& done, const std::function<void()>& failed) {
  const std::string where = "LeaderboardClient." + what;
  if (response) {
    if (done) engine::Guarded(where.c_str(), [&] { done(response.Value()); });
    return;
  }
  engine::Log::Warning(what + " failed: " + response.ErrorMessage());
  if (failed) engine::Guarded(where.c_str(), failed);
}

template <class Response>
engine::Routine PostCor(std::string what, std::string url, std::string body,
                        std::function<void(const Response&)> done, std::function<void()> failed) {
  engine::WebRequest request = engine::WebRequest::PostJson(std::move(url), std::move(body));
  co_yield engine::Wait::For(request.Send());
  Deliver<Response>(what,
                    request.Succeeded() ? engine::FromJson<Response>(request.Text())
                                        : engine::Result<Response>(engine::Error{request.ErrorText()}),
                    done, failed);
}

}  // namespace

template <class Request, class Response>
void LeaderboardClient::Post(const char* what, bool allowed, const Request& request,
                             std::function<void(const Response&)> done, std::function<void()> failed) {
  engine::Component* host = host_.Get();
  if (!allowed || GameConfig::IS_CALL_API_REQUEST < 1 || baseUrl.empty() || !host) {
    if (failed) engine::Guarded(what, failed);
    return;
  }
  host->StartCoroutine(PostCor<Response>(what, baseUrl + "/leaderboard", engine::ToJsonText(request, -1),
                                         std::move(done), std::move(failed)));
}

void LeaderboardClient::PostSongScore(const PostSongScoreRequest& request,
                                      std::function<void(const PostSongScoreResponse&)> done,
                                      std::function<void()> failed) {
  Post("PostSongScore", true, request, std::move(done), std::move(failed));
}

void LeaderboardClient::PostPlayerPP(const PostPlayerPPRequest& request,
                                     std::function<void(const PostPlayerPPResponse&)> done,
                                     std::function<void()> failed) {
  engine::Log::Info("PostPlayerPP " + engine::ToJsonText(request));
  Post("PostPlayerPP", PlayerPPSystem::IsRankingEnabled(), request, std::move(done), std::move(failed));
}

void LeaderboardClient::PostTotalPP(const PostTotalPPRequest& request,
                                    std::function<void(const PostTotalPPResponse&)> done,
                                    std::function<void()> failed) {
  engine::Log::Info("PostTotalPP " + engine::ToJsonText(request));
  Post("PostTotalPP", PlayerPPSystem::IsRankingEnabled(), request, std::move(done), std::move(failed));
}

engine::Result<PostPlayerPPResponse> LeaderboardClient::ReadPlayerPPResponse(std::string_view body) {
  return engine::FromJson<PostPlayerPPResponse>(body);
}

void LeaderboardClient::DeliverPlayerPPResponse(std::string_view body,
                                                const std::function<void(const PostPlayerPPResponse&)>& done,
                                                const std::function<void()>& failed) {
  Deliver<PostPlayerPPResponse>("PostPlayerPP", ReadPlayerPPResponse(body), done, failed);
}

}  // namespace tapline
