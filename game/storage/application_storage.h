#pragma once

#include <string_view>

#include "engine/core/result.h"
#include "game/storage/backup_data.h"
#include "game/storage/lazy_sequence.h"
#include "game/storage/prefs_value.h"

namespace tapline {

// A storage kept in the preferences. Every implementation takes part in the cloud backup through
// GetBackupData.
class IApplicationStorage {
 public:
  virtual ~IApplicationStorage() = default;

  virtual void DeleteKey(std::string_view key) = 0;
  // Stores the value by its type code; a type the storage does not keep is refused with an error.
  virtual engine::Status SetValue(std::string_view key, const PrefsValue& value) = 0;
  // The storage's entries for the cloud backup, made as the sequence is walked.
  virtual LazySequence<BackupData> GetBackupData() = 0;
  // The stored value read by the default's type code, or the default when the key is absent.
  virtual engine::Result<PrefsValue> GetValue(std::string_view key, const PrefsValue& defaultValue) const = 0;
};

}  // namespace tapline
