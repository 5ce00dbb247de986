#include "game/ranking/leaderboard_client.h"

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/net/web_request.h"
#include "engine/routine/wait.h"
#include "game/core/game_config.h"

namespace tapline {

namespace {

engine::Routine Post(std::string url, std::string body,
                     std::function<void(const PostSongScoreResponse&)> done, std::function<void()> failed) {
  engine::WebRequest request = engine::WebRequest::PostJson(std::move(url), std::move(body));
  co_yield engine::Wait::For(request.Send());
  engine::Result<PostSongScoreResponse> response =
      request.Succeeded() ? engine::FromJson<PostSongScoreResponse>(request.Text())
                          : engine::Result<PostSongScoreResponse>(engine::Error{request.ErrorText()});
  if (response) {
    if (done) engine::Guarded("LeaderboardClient.PostSongScore", [&] { done(response.Value()); });
    co_return;
  }
  engine::Log::Warning("Song score not posted: " + response.ErrorMessage());
  if (failed) engine::Guarded("LeaderboardClient.PostSongScore", failed);
}

}  // namespace

void LeaderboardClient::PostSongScore(const PostSongScoreRequest& request,
                                      std::function<void(const PostSongScoreResponse&)> done,
                                      std::function<void()> failed) {
  engine::Component* host = host_.Get();
  if (GameConfig::IS_CALL_API_REQUEST < 1 || baseUrl.empty() || !host) {
    if (failed) engine::Guarded("LeaderboardClient.PostSongScore", failed);
    return;
  }
  host->StartCoroutine(
      Post(baseUrl + "/leaderboard", engine::ToJsonText(request, -1), std::move(done), std::move(failed)));
}

}  // namespace tapline
