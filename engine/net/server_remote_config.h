#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/remote_config.h"

namespace engine {

class WebRequest;

// The game server's remote configuration: a fetch GETs the configured address and takes the answered JSON
// object of key -> text as the values in force (and caches them). The server's certificate is checked
// as the World's NetworkSystem trusts it, so a deployment's own certificate is installed there (by the
// game, before its first fetch). No address, no
// network, an error status, a body that is no JSON object or more than kMaxConfigBytes: the fetch fails,
// logged, and the cached answer of an earlier run stands in.
class ServerRemoteConfig : public RemoteConfigService {
 public:
  explicit ServerRemoteConfig(std::string url);
  ~ServerRemoteConfig() override;

  // A fetch while one is running joins it.
  void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;

 private:
  void Poll();
  void Finish();

  std::string url_;
  std::unique_ptr<WebRequest> request_;
  // Lets a queued poll see that this source has gone.
  std::shared_ptr<ServerRemoteConfig*> alive_;
};

}  // namespace engine
