/*
 * Stores each backup as one row in backup_sets plus numbered rows in backup_entries, and reads the
 * entries back in their saved order. Save replaces a whole backup inside one transaction, Load
 * tells an unknown id from an empty backup, and one mutex keeps their use of the shared connection
 * apart.
 */
#include "server/backup_store.h"

#include <chrono>

namespace tapline::server {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS backup_sets(backup_id TEXT PRIMARY KEY, device_id TEXT NOT NULL,
  saved_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS backup_entries(backup_id TEXT NOT NULL, position BIGINT NOT NULL,
  data TEXT NOT NULL, entry_key TEXT NOT NULL, type_code BIGINT NOT NULL, PRIMARY KEY(backup_id, position));
)sql";

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// The ordered_json type keeps the keys in the order written here, where plain json would sort
// them; no rows give an empty array, not null.
nlohmann::ordered_json BackupRowsJson(const std::vector<BackupRow>& rows) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const BackupRow& row : rows)
    list.push_back({{"data", row.data}, {"key", row.key}, {"typeCode", row.typeCode}});
  return list;
}

BackupStore::BackupStore(std::unique_ptr<SqlConnection> connection) : db_(std::move(connection)) {
  db_->Script(kSchema);
}

void BackupStore::Save(std::string_view backupId, std::string_view deviceId,
                       const std::vector<BackupRow>& rows) {
  std::lock_guard lock(mutex_);
  const std::string id(backupId);
  InTransaction(*db_, [&] {
    db_->Run(
        "INSERT INTO backup_sets(backup_id, device_id, saved_at) VALUES($1, $2, $3) "
        "ON CONFLICT(backup_id) DO UPDATE SET device_id = excluded.device_id, saved_at = excluded.saved_at",
        {id, std::string(deviceId), NowSeconds()});
    // The old entries go first: saving two rows over five would otherwise collide on positions 0
    // and 1 and leave 2 to 4 behind.
    db_->Run("DELETE FROM backup_entries WHERE backup_id = $1", {id});
    int64_t position = 0;
    for (const BackupRow& row : rows) {
      db_->Run(
          "INSERT INTO backup_entries(backup_id, position, data, entry_key, type_code) VALUES($1, $2, $3, "
          "$4, $5)",
          {id, position++, row.data, row.key, row.typeCode});
    }
  });
}

std::optional<std::vector<BackupRow>> BackupStore::Load(std::string_view backupId) {
  std::lock_guard lock(mutex_);
  const std::string id(backupId);
  // The set row decides: a backup saved with no rows returns an empty list, an unknown id nullopt.
  if (!db_->Run("SELECT 1 FROM backup_sets WHERE backup_id = $1", {id})->Next()) return std::nullopt;
  std::unique_ptr<SqlRows> read = db_->Run(
      "SELECT data, entry_key, type_code FROM backup_entries WHERE backup_id = $1 ORDER BY position", {id});
  std::vector<BackupRow> rows;
  while (read->Next()) rows.push_back({read->Text(0), read->Text(1), read->Int(2)});
  return rows;
}

}  // namespace tapline::server
