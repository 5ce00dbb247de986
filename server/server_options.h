#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tapline::server {

struct ServerOptions {
  int port = 0;                      // 0: a free one
  std::filesystem::path dataFolder;  // the database, certificate and settings file
  std::optional<std::filesystem::path> seedFolder;
  std::optional<std::filesystem::path> baseSettings;
  std::optional<std::filesystem::path> settingsFile;  // default: <data>/settings.json
  // Every table on a PostgreSQL server (a libpq connection text without its password); none: in the
  // data folder's database file.
  std::optional<std::string> postgres;
  // Ends with the process that started it, so a test that crashes leaves no server behind.
  bool exitWithParent = false;

  std::filesystem::path SettingsFile() const { return settingsFile.value_or(dataFolder / "settings.json"); }
  std::filesystem::path DatabaseFile() const { return dataFolder / "server.db"; }
};

// "--data DIR [--port N] [--seed DIR] [--base-settings FILE] [--settings FILE] [--postgres CONNECTION]
// [--exit-with-parent]". An error text for a bad command line.
struct ParsedOptions {
  std::optional<ServerOptions> options;
  std::string error;
};
ParsedOptions ParseServerOptions(const std::vector<std::string>& arguments);

inline constexpr const char* kServerUsage =
    "usage: tapline_server --data DIR [--port N] [--seed DIR] [--base-settings FILE] [--settings FILE] "
    "[--postgres CONNECTION] [--exit-with-parent]";

}  // namespace tapline::server
