/*
 * Sends player-information and avatar calls to two deployment services through the shared REST
 * base. The constructor resolves both services once, and each method then picks its service, path
 * and response type and hands the callbacks on. Reading and posting rows use the same path and
 * differ by the HTTP verb.
 */
#include "game/net/player_info_client.h"

#include <utility>

#include "game/core/common_util.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"

namespace tapline {

PlayerInfoClient::PlayerInfoClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings)
    : RestServiceBase(host, "PlayerInfoClient",
                      {settings.Service("songLeaderboard"), settings.Service("userAsset")}),
      infoService_(ServiceOf(settings, "songLeaderboard", "Player-info service")),
      assetService_(ServiceOf(settings, "userAsset", "User-asset service")) {}

void PlayerInfoClient::GetPlayerInfo(const GetPlayerInfoRequest& request,
                                     std::function<void(const GetPlayerInfoResponse&)> onSuccess,
                                     Failed onFailed) {
  // Leaving before the log and the request means neither callback runs, so a caller must not wait
  // for one to finish its own work.
  if (GameConfig::PLAYER_INFO_CLOUD_ENABLE <= 0) return;
  DebugLogger::Log("GetPlayerInfo " + CommonUtil::ToPrettyJson(request));
  // Only the leaderboard key travels, as a query pair; the other fields of the request are not
  // passed on here.
  GetFromService<GetPlayerInfoResponse>(infoService_, "/leaderboard",
                                        HttpPairs{{"leaderboardKey", request.leaderboardKey}},
                                        std::move(onSuccess), std::move(onFailed));
}

void PlayerInfoClient::PostPlayerInfo(const PostPlayerInfoRequest& request,
                                      std::function<void(const PlayerInfoUpdateResponse&)> onSuccess,
                                      Failed onFailed) {
  if (GameConfig::PLAYER_INFO_CLOUD_ENABLE <= 0) return;
  DebugLogger::Log("PostPlayerInfo " + CommonUtil::ToPrettyJson(request));
  // Unlike the read, this hands over the whole request record, so a field added to its Describe
  // becomes part of what is posted.
  PostToService<PlayerInfoUpdateResponse>(infoService_, "/leaderboard", request, std::move(onSuccess),
                                          std::move(onFailed));
}

void PlayerInfoClient::UploadAvatar(std::vector<uint8_t> jpeg,
                                    std::function<void(const UploadAvatarResponse&)> onSuccess,
                                    Failed onFailed) {
  // The player-information switch is not tested here, so avatars can be uploaded while rows are
  // off. The image bytes are moved into the form and the form into the call, which avoids copying
  // the picture.
  engine::MultipartForm form;
  form.AddField("deviceId", ExtendedRequest().deviceId);
  form.AddFile("avatar", std::move(jpeg), "avatar.jpeg", "image/jpeg");
  PostFormToService<UploadAvatarResponse>(assetService_, "/avatar/file", std::move(form),
                                          std::move(onSuccess), std::move(onFailed));
}

}  // namespace tapline
