#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/deployment_settings.h"
#include "game/net/http/rest_service_base.h"
#include "game/net/player_info_requests.h"

namespace tapline {

// The player-information service ("songLeaderboard" of the deployment): posts one statistics row of this
// device's player and reads every row of a player. Silent (no request, no callback) while the
// player-information switch or server calls are off; with no such service in the deployment a call
// fails at once, logged once. The avatar upload goes to the "userAsset" service and heeds only the
// server-call switch.
class PlayerInfoClient : public RestServiceBase {
 public:
  PlayerInfoClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings);

  void PostPlayerInfo(const PostPlayerInfoRequest& request,
                      std::function<void(const PlayerInfoUpdateResponse&)> onSuccess, Failed onFailed = {});
  void GetPlayerInfo(const GetPlayerInfoRequest& request,
                     std::function<void(const GetPlayerInfoResponse&)> onSuccess, Failed onFailed = {});
  // Posts the JPEG bytes as "avatar" (image/jpeg) with this device's id.
  void UploadAvatar(std::vector<uint8_t> jpeg, std::function<void(const UploadAvatarResponse&)> onSuccess,
                    Failed onFailed = {});

 private:
  Service infoService_;
  Service assetService_;
};

}  // namespace tapline
