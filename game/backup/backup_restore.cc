#include "game/backup/backup_restore.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/backup/backup_data_collection.h"

namespace tapline {

engine::Status RestoreBackupEntries(const std::vector<BackupData>& entries) {
  if (entries.empty()) return engine::Error{"the answer holds no entry"};
  const auto families = BackupDataCollection::BackedUpKeys();
  if (!families) return engine::Error{families.ErrorMessage()};

  engine::PreferenceBatch batch;
  int foreign = 0;
  for (const BackupData& entry : entries) {
    const auto family = families.Value().find(entry.key);
    if (family == families.Value().end()) {
      if (foreign++ == 0)
        engine::Log::Warning("restore: skipping keys no backed-up family names, first: " + entry.key);
      continue;
    }
    if (std::optional<engine::PreferenceValue> value = entry.ValueToStore(family->second))
      batch.changes.push_back({entry.key, std::move(*value)});
  }
  if (foreign > 1) engine::Log::Warning("restore: skipped " + std::to_string(foreign) + " such keys");
  if (batch.Empty()) return engine::OkStatus();

  const engine::Result<std::filesystem::path> copy =
      engine::PlayerPrefs::KeepStoreCopy(kBeforeRestoreLabel, kBeforeRestoreKept);
  if (!copy) return engine::Error{"cannot keep the current data aside: " + copy.ErrorMessage()};
  if (engine::Status committed = engine::PlayerPrefs::CommitNow(batch); !committed)
    return engine::Error{"the restore was not stored: " + committed.ErrorMessage()};
  return engine::OkStatus();
}

}  // namespace tapline
