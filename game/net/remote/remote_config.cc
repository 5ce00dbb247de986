#include "game/net/remote/remote_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/services/device.h"
#include "engine/services/remote_config.h"
#include "engine/services/services.h"
#include "game/net/http/server_trust.h"

namespace tapline {

void RemoteConfig::Describe(engine::TypeBuilder<RemoteConfig>&) {}

void RemoteConfig::Awake() {
  if (ins) {
    engine::Destroy(GetGameObject());
    return;
  }
  ins = this;
  engine::DontDestroyOnLoad(GetGameObject());
  // The server source checks the server's certificate as this World's network trusts it.
  TrustDeploymentCertificate();
  engine::Services::RemoteConfig().FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
  Apply();
}

void RemoteConfig::Update() {
  if (isLoad || ins.Get() != this || !IsRemoteConfigsReady()) return;
  // Set first, so whatever reads it later in this frame sees the applied values.
  isLoad = true;
  Apply();
}

void RemoteConfig::Apply() {
  LoadNewConfig();
  onRemoteConfigLoad.Invoke("RemoteConfig.onRemoteConfigLoad");
}

bool RemoteConfig::IsRemoteConfigsReady() {
  return engine::Services::Device().IsEditor() || engine::Services::RemoteConfig().IsReady();
}

}  // namespace tapline
