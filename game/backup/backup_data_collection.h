#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/value_type.h"
#include "game/net/http/extended_request.h"
#include "game/storage/backup_data.h"

namespace tapline {

// The body of a backup: this device, the entries to move to the backup service, and the player's backup
// data id. Made, filled once, sent, and after a confirmed upload used to delete exactly the keys it sent.
class BackupDataCollection : public ExtendedRequest {
 public:
  BackupDataCollection() = default;
  explicit BackupDataCollection(std::string backupDataId) : backupDataId_(std::move(backupDataId)) {}

  // Reads the preferences, family by family: the storages' entries, the player data store's, the unlock
  // and in-use keys of the three character collections, the note themes (with their colours), the songs
  // of the current list and the five item kinds. Keys with nothing stored are left out; two entries with
  // one key both stay. Writes nothing. A family whose collection (or song list) cannot be had fails the
  // whole collection, with the entries left empty, so that no family is dropped unseen.
  engine::Status CollectBackupDatas();
  // Every key the families name on this device, stored or not, with its family's type code: the keys a
  // restore may write. Fails as CollectBackupDatas does.
  static engine::Result<std::map<std::string, int, std::less<>>> BackedUpKeys();
  // Deletes the key of every entry, in order.
  void DeleteAllKeys() const;

  const std::vector<BackupData>& BackupDatas() const { return backupDatas_; }
  const std::string& BackupDataId() const { return backupDataId_; }

  static void Describe(engine::RecordBuilder<BackupDataCollection>& r);

 private:
  std::vector<BackupData> backupDatas_;
  std::string backupDataId_;
};

}  // namespace tapline
