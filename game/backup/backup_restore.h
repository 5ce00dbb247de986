#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/result.h"
#include "game/storage/backup_data.h"

namespace tapline {

// Kept copies of the preferences from before a restore ("prefs.sqlite.before-restore-<n>").
inline constexpr const char* kBeforeRestoreLabel = "before-restore";
inline constexpr int kBeforeRestoreKept = 3;
// The longest key or text a restore writes: what the backup service keeps of one entry (the build's
// TAPLINE_BACKUP_MAX_TEXT_BYTES, which the reference server takes too).
extern const size_t kMaxRestoredTextBytes;

// Writes the entries of a restore answer into the preferences, all or nothing. Only keys the backup's
// families name (BackupDataCollection::BackedUpKeys) are written, each at its family's type code whatever
// code the entry carries, once all staged values were checked (a text too long or a value that does not read
// as its kind fails it); other keys and entries with empty data are skipped (logged). The current preferences
// are first kept aside as a copy; then every value goes to the store in one transaction and only after it
// committed into what the game reads. An empty list, an answer that restores no value, families that cannot
// be read, a copy or a commit that fails: an error naming the reason, and nothing changed.
// Keys the answer does not name keep their values.
engine::Status RestoreBackupEntries(const std::vector<BackupData>& entries);

}  // namespace tapline
