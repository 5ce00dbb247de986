#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace tapline {

// Values that belong to a deployment rather than to the source: read from a JSON file shipped beside the
// build ("deploy/settings.json"), never logged. Messages about a bad file name the problem, never a value.
struct DeploymentSettings {
  std::vector<std::string> listKeys;
  std::vector<std::string> listSecrets;
  // The hosts of the pages the game opens (support, help, store); optional, empty when absent.
  std::vector<std::string> linkHosts;

  // Files larger than this are refused unread.
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  // The shipped settings, read once on first use. A missing or bad file is logged and gives empty lists.
  static const DeploymentSettings& Shipped();
  // $TAPLINE_DEPLOY_SETTINGS when set, else deploy/settings.json of the project.
  static std::filesystem::path DefaultPath();

  static engine::Result<DeploymentSettings> Load(const std::filesystem::path& path);
  static engine::Result<DeploymentSettings> Parse(std::string_view json);
};

}  // namespace tapline
