#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "server/store.h"

namespace tapline::server {

struct DeploymentTarget {
  int port = 0;
  std::filesystem::path certificate;
  // The shipped settings whose own members ("LIST_KEYS", "LIST_SECRETS", "LINK_HOSTS") are kept; empty
  // lists when none.
  std::optional<std::filesystem::path> base;
};

// Writes the game's deployment settings pointing at this server: every service address under
// https://localhost:<port>, its token, the callback keys, and the certificate to trust. The file holds
// secrets, so it is readable by its owner only and written whole (temporary file, then rename). Throws
// std::runtime_error naming the file when it cannot.
void WriteDeploymentSettings(const std::filesystem::path& file, Store& store, const DeploymentTarget& target);

}  // namespace tapline::server
