#pragma once

#include <string>
#include <string_view>

#include "engine/core/value_type.h"
#include "game/storage/type_code.h"

namespace tapline {

// One backed-up preference entry: the stored value in its text form, its key, and the type code that
// reads it and writes it back (see PrefsStorage). On the wire an object with these three field names.
struct BackupData {
  std::string data;
  std::string key;
  int typeCode = static_cast<int>(TypeCode::String);

  BackupData() = default;
  static void Describe(engine::RecordBuilder<BackupData>& r);

  // A new MissingBackupData when the key is empty or absent; otherwise the key, the text form of the
  // value that PrefsStorage::GetValueByTypeCode reads for the code, and the code.
  static BackupData FromPrefs(std::string_view key, int typeCode);

  // Stores `data` back under `key` by `typeCode`; an empty `data` leaves the key as it was.
  void WriteBack() const;
  // False for an entry WriteBack would store wrongly: no key, or a number code whose text reads as none.
  bool CanWriteBack() const;
  void DeleteFromPrefs() const;

  // The marker of a key that had no value; backups leave such entries out.
  bool IsMissing() const { return missing_; }

  bool operator==(const BackupData&) const = default;

 protected:
  struct MissingTag {};
  explicit BackupData(MissingTag) : missing_(true) {}

 private:
  bool missing_ = false;
};

// The entry made for a key that is empty or not present: no key, no data, type code 18.
struct MissingBackupData : BackupData {
  MissingBackupData() : BackupData(MissingTag{}) {}
};

}  // namespace tapline
