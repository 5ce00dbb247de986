/*
 * Turns a restore answer into one batch of preference changes and commits it. RestoreBackupEntries
 * asks the backup for the keys its families name, stages the entries whose keys are among them,
 * checks the staged batch, keeps a copy of the store and only then commits. The batch is local
 * until that last step, so an error on the way leaves the preferences as they were.
 */
#include "game/backup/backup_restore.h"

#include <cmath>
#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/backup/backup_data_collection.h"

namespace tapline {

const size_t kMaxRestoredTextBytes = TAPLINE_BACKUP_MAX_TEXT_BYTES;

namespace {

// A staged value the store would keep but a backup never makes: a text past what the service takes, a
// float that is no number. One such value fails the whole restore.
engine::Status VerifyStaged(const engine::PreferenceBatch& batch) {
  for (const auto& [key, value] : batch.changes) {
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    const float* number = value ? std::get_if<float>(&*value) : nullptr;
    // Sizes are counted in bytes, and a size equal to the limit still passes. The message cuts the
    // key to 64 bytes, since an overlong key may be the very thing refused.
    if (key.size() > kMaxRestoredTextBytes || (text && text->size() > kMaxRestoredTextBytes))
      return engine::Error{"an entry is longer than any backup holds (key " + key.substr(0, 64) + ")"};
    if (number && !std::isfinite(*number)) return engine::Error{"the value of " + key + " is no number"};
  }
  return engine::OkStatus();
}

}  // namespace

engine::Status RestoreBackupEntries(const std::vector<BackupData>& entries) {
  if (entries.empty()) return engine::Error{"the answer holds no entry"};
  const auto families = BackupDataCollection::BackedUpKeys();
  if (!families) return engine::Error{families.ErrorMessage()};

  engine::PreferenceBatch batch;
  int foreign = 0;
  for (const BackupData& entry : entries) {
    const auto family = families.Value().find(entry.key);
    if (family == families.Value().end()) {
      // The post-increment names only the first unknown key; with three of them this warning comes
      // once, and the total of 3 follows after the loop.
      if (foreign++ == 0)
        engine::Log::Warning("restore: skipping keys no backed-up family names, first: " + entry.key);
      continue;
    }
    engine::Result<std::optional<engine::PreferenceValue>> value = entry.ValueToStore(family->second);
    if (!value) return engine::Error{value.ErrorMessage()};
    if (value.Value()) batch.changes.push_back({entry.key, std::move(*value.Value())});
  }
  if (foreign > 1) engine::Log::Warning("restore: skipped " + std::to_string(foreign) + " such keys");
  // Without this check an answer of only unknown keys or empty data would go on to the commit as
  // if it had something to restore.
  if (batch.Empty())
    return engine::Error{"the answer restores nothing: no entry holds a value of a backed-up key"};
  if (engine::Status verified = VerifyStaged(batch); !verified) return verified;

  const engine::Result<std::filesystem::path> copy =
      engine::PlayerPrefs::KeepStoreCopy(kBeforeRestoreLabel, kBeforeRestoreKept);
  if (!copy) return engine::Error{"cannot keep the current data aside: " + copy.ErrorMessage()};
  if (engine::Status committed = engine::PlayerPrefs::CommitNow(batch); !committed)
    return engine::Error{"the restore was not stored: " + committed.ErrorMessage()};
  return engine::OkStatus();
}

}  // namespace tapline
