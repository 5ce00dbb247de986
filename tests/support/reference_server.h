#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/child_process.h"
#include "server/backup_store.h"
#include "server/store.h"
#include "tapline_test_paths.h"

namespace tapline::testing {

// The reference game server (the built tapline_server binary) as a child process: a fresh database,
// certificate and deployment-settings file in `folder`, a free port, stopped on destruction. Seeding goes
// straight into its database, which the server reads on every request, so a change applies to the next
// request without a restart.
class ReferenceServer {
 public:
  struct Options {
    // The seed folder the server loads when it starts (empty: none); by default the project's own
    // (server/seed/): its remote values, files and callback replies.
    std::filesystem::path seedFolder = ProjectSeed();
    int port = 0;  // 0: a free one; a server restarted on the same folder may take its old port again
    // Every table on this PostgreSQL database (a libpq connection text) instead of the folder's file.
    std::optional<std::string> postgres;
    // Started by scripts/serve.sh on this build, as an operator starts it (the project's seed and shipped
    // settings; `seedFolder` is not used): it checks the packages and the build before the server runs.
    bool byServeScript = false;
  };
  static std::filesystem::path ProjectSeed() { return TAPLINE_SERVER_SEED_DIR; }

  // Blocks until the server prints its address (or fails). A folder that already holds a database (an
  // earlier server's) keeps it: its data and secrets. While it waits it runs the main thread's due queue.
  ReferenceServer(const std::filesystem::path& folder, Options options);
  explicit ReferenceServer(const std::filesystem::path& folder) : ReferenceServer(folder, Options{}) {}
  ~ReferenceServer();
  ReferenceServer(const ReferenceServer&) = delete;
  ReferenceServer& operator=(const ReferenceServer&) = delete;

  // False, with the reason (and the server's last words) in Error(), when it did not come up.
  bool Started() const { return port_ > 0; }
  const std::string& Error() const { return error_; }

  int Port() const { return port_; }
  // "https://localhost:<port>"
  const std::string& BaseUrl() const { return baseUrl_; }
  std::string Url(std::string_view path) const { return baseUrl_ + std::string(path); }
  // "https://<host>:<port><path>", for the callback hosts.
  std::string UrlAt(std::string_view host, std::string_view path) const;
  const std::filesystem::path& SettingsFile() const { return settingsFile_; }
  const std::filesystem::path& CertificateFile() const { return certificateFile_; }
  const std::filesystem::path& DataFolder() const { return folder_; }
  // The settings file as the server wrote it, and two of its members.
  nlohmann::json Settings() const;
  std::string Token(std::string_view service) const;  // "supporter", "clientData", ...
  nlohmann::json Callback() const;                    // "url", "apiKey", "credential", "secret"

  void SetRemoteValue(std::string_view key, std::string_view value) { Data().SetRemoteValue(key, value); }
  server::StoredFile PutFile(std::string_view name, std::string_view content) {
    return Data().PutFile(name, content);
  }
  void SetCallbackReply(std::string_view function, std::string_view reply) {
    Data().SetCallbackReply(function, reply);
  }
  // `route` is a path or a parent of paths ("/files" covers every file).
  void SetRouteBehaviour(std::string_view route, const server::RouteBehaviour& behaviour) {
    Data().SetRouteBehaviour(route, behaviour);
  }
  void ClearRouteBehaviour(std::string_view route) { Data().ClearRouteBehaviour(route); }
  // The country lookup's answer; empty for a failed lookup.
  void SetCountry(std::string_view code);
  // What the server wrote to its error stream so far (its most recent lines).
  std::vector<std::string> LoggedLines() const;
  // The database itself: the feedback, subscribers and requests the server received.
  server::Store& Data() { return *store_; }
  // The backups the client-data service keeps (its own connection to the same database).
  server::BackupStore& Backups() { return *backups_; }
  // Stores `entries` (a JSON array of entry objects) under `backupId`.
  void SaveBackup(std::string_view backupId, std::string_view deviceId, std::string_view entries);
  // The stored entries of `backupId` as their JSON array; none for an id never saved.
  std::optional<nlohmann::ordered_json> BackupEntries(std::string_view backupId);

  // Ends the server (SIGTERM) and waits for it; the database stays readable. Called by the destructor.
  void Stop();
  // Ends the server at once (SIGKILL), as a crash or a cut cable would, and waits for it.
  void Kill();

 private:
  struct Output;

  std::filesystem::path folder_;
  std::filesystem::path settingsFile_;
  std::filesystem::path certificateFile_;
  std::string baseUrl_;
  int port_ = -1;
  std::string error_;
  std::shared_ptr<Output> output_;
  std::unique_ptr<engine::ChildProcess> process_;
  std::unique_ptr<server::Store> store_;
  std::unique_ptr<server::BackupStore> backups_;
};

}  // namespace tapline::testing
