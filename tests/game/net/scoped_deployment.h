#pragma once

#include <optional>
#include <string>
#include <utility>

#include "game/core/deployment_settings.h"

namespace tapline::testing {

// Points the game's clients at a test's own server for the life of the object.
class ScopedDeployment {
 public:
  explicit ScopedDeployment(DeploymentSettings settings) {
    DeploymentSettings::Override(std::move(settings));
  }
  ~ScopedDeployment() { DeploymentSettings::Override(std::nullopt); }
  ScopedDeployment(const ScopedDeployment&) = delete;
  ScopedDeployment& operator=(const ScopedDeployment&) = delete;
};

// A deployment with one service at `url`.
inline DeploymentSettings WithService(const std::string& name, std::string url, std::string token) {
  DeploymentSettings settings;
  settings.services[name] = ServiceEndpoint{std::move(url), std::move(token)};
  return settings;
}

}  // namespace tapline::testing
