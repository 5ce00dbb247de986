/*
 * Installs a server-backed remote configuration source when the deployment gives an address, and
 * otherwise leaves the current source in place.
 */
#include "game/net/remote/remote_config_source.h"

#include <memory>

#include "engine/net/server_remote_config.h"
#include "engine/services/services.h"

namespace tapline {

void ConnectRemoteConfig(const DeploymentSettings& settings) {
  if (settings.remoteConfigUrl.empty()) return;
  engine::Services::SetRemoteConfig(std::make_shared<engine::ServerRemoteConfig>(settings.remoteConfigUrl));
}

}  // namespace tapline
