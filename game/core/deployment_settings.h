#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace tapline {

// One game-server endpoint: its base address and the "cloudToken" it expects. The token is a secret.
struct ServiceEndpoint {
  std::string url;
  std::string token;
};

// The backend callback. `url` may hold "{api_key}" in its host; the three credentials are secrets, and so
// is any address built from them.
struct CallbackSettings {
  std::string url;
  std::string apiKey;
  std::string credential;
  std::string secret;
};

// Values that belong to a deployment rather than to the source: read from a JSON file shipped beside the
// build ("deploy/settings.json"), never logged. Messages about a bad file name the problem, never a value.
// Every server member is optional: an absent one means the deployment has no server for it. Server
// addresses must be https. LIST_SECRETS is optional too, and read only from a file that only its owner
// can read: the shipped file holds none.
struct DeploymentSettings {
  std::vector<std::string> listKeys;
  std::vector<std::string> listSecrets;
  // The hosts of the pages the game opens (support, help, store); optional, empty when absent.
  std::vector<std::string> linkHosts;

  // Keyed by service name ("supporter", "clientData", "adsBanners", "leaderboard", "songLeaderboard").
  std::map<std::string, ServiceEndpoint, std::less<>> services;
  std::string remoteConfigUrl;
  // The remote configuration's environment that the remote-configured banner asks in; empty when absent.
  std::string remoteConfigEnvironment;
  std::string filesUrl;
  std::string pingUrl;
  std::string countryUrl;
  // The date service and the public hit counter that the remote-configured banner counts clicks on.
  std::string timeUrl;
  std::string hitCounterUrl;
  std::optional<CallbackSettings> callback;
  // A PEM file the clients trust besides the system's CAs; empty when none.
  std::filesystem::path caCertificate;

  // The endpoint of a service, or nullptr when the deployment names none.
  const ServiceEndpoint* Service(std::string_view name) const;

  // Files larger than this are refused unread.
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  // The shipped settings, read once on first use. A missing or bad file is logged and gives empty lists.
  static const DeploymentSettings& Shipped();
  // What the game talks to: the shipped settings, unless a test has pointed the game at its own server.
  static const DeploymentSettings& Current();
  // Replaces Current() until called with none. For tests that own a server.
  static void Override(std::optional<DeploymentSettings> settings);
  // $TAPLINE_DEPLOY_SETTINGS when set, else deploy/settings.json of the project.
  static std::filesystem::path DefaultPath();

  static engine::Result<DeploymentSettings> Load(const std::filesystem::path& path);
  static engine::Result<DeploymentSettings> Parse(std::string_view json);
};

}  // namespace tapline
