#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/sql_connection.h"

namespace tapline::server {

// One stored entry of a backup, as the game sent it.
struct BackupRow {
  std::string data;
  std::string key;
  int64_t typeCode = 18;
  bool operator==(const BackupRow&) const = default;
};

// The entries in the order and member order of the wire ("data", "key", "typeCode").
nlohmann::ordered_json BackupRowsJson(const std::vector<BackupRow>& rows);

// The backups of the client-data service, on either engine through one SQL text: per id the device that
// sent it and its entries in order. A save replaces the id's entries in one transaction, so a reader (or
// a crash) sees the old backup or the new, never a mix.
class BackupStore {
 public:
  // Takes the connection and makes its tables. Throws std::runtime_error when it cannot.
  explicit BackupStore(std::unique_ptr<SqlConnection> connection);
  BackupStore(const BackupStore&) = delete;
  BackupStore& operator=(const BackupStore&) = delete;

  // Returns once the new entries are committed; throws (and keeps the old ones) when they are not.
  void Save(std::string_view backupId, std::string_view deviceId, const std::vector<BackupRow>& rows);
  // The entries of the id in the order saved; none for an id never saved.
  std::optional<std::vector<BackupRow>> Load(std::string_view backupId);

 private:
  std::mutex mutex_;
  std::unique_ptr<SqlConnection> db_;
};

}  // namespace tapline::server
