#pragma once

#include "game/core/deployment_settings.h"

namespace tapline {

// Points the remote configuration service at the deployment's game server. Its certificate is the current
// deployment's, which the game's RemoteConfig installs in the World's network before its first fetch.
// A deployment that names none keeps the local source (a file in the data folder, else nothing), whose
// fetch fails and says so, so the game plays on cached or built-in values.
void ConnectRemoteConfig(const DeploymentSettings& settings);

}  // namespace tapline
