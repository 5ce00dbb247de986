#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/io/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/core/deployment_settings.h"
#include "game/net/remote/remote_config_source.h"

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

// The part of a game process's start that a server test cares about: the preferences read back from the
// data folder, the settings file's deployment in force (held in `deployment`) and the remote
// configuration pointed at its server.
inline ::testing::AssertionResult StartWithDeployment(const std::filesystem::path& settingsFile,
                                                      std::optional<ScopedDeployment>& deployment) {
  auto store = engine::SqlitePreferenceStore::Open(engine::DataFolder::Path());
  if (!store) return ::testing::AssertionFailure() << store.ErrorMessage();
  engine::PlayerPrefs::Use(std::move(store).Value());
  auto settings = DeploymentSettings::Load(settingsFile);
  if (!settings) return ::testing::AssertionFailure() << settings.ErrorMessage();
  deployment.emplace(*settings);
  ConnectRemoteConfig(*settings);
  return ::testing::AssertionSuccess();
}

// A deployment with one service at `url`.
inline DeploymentSettings WithService(const std::string& name, std::string url, std::string token) {
  DeploymentSettings settings;
  settings.services[name] = ServiceEndpoint{std::move(url), std::move(token)};
  return settings;
}

}  // namespace tapline::testing
