#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/core/value_type.h"
#include "engine/prefs/preference_store.h"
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
  // value that PrefsStorage::GetValueByTypeCode reads for the code, and the code. A float is written in
  // the shortest general form that reads back as the same float (see FloatText).
  static BackupData FromPrefs(std::string_view key, int typeCode);

  // The text of a float in the current culture: the 7-digit general form when it reads back as the same
  // float (0.5, 1E+07), else the shortest form that does (one third is 0.33333334).
  static std::string FloatText(float value);
  // Reads a float text written under either decimal separator: a text with one '.' or ',' and no other
  // takes it as the decimal point; any other text is read in the current culture. None when it does not
  // parse.
  static std::optional<float> ReadFloatText(std::string_view text);

  // What a restore stores for `data` read by `code`: none for an empty text (the key keeps its value);
  // integer codes a 32-bit integer; 13 a float by ReadFloatText; any other code the text itself. A text
  // that does not read as its kind ("43x1", "4321.5" or "99999999999" as an integer) is an error naming the
  // key: storing anything in its place would lose the value the backup held.
  engine::Result<std::optional<engine::PreferenceValue>> ValueToStore(int code) const;
  engine::Result<std::optional<engine::PreferenceValue>> ValueToStore() const {
    return ValueToStore(typeCode);
  }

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

// Every key, with its type code, that BackupData::FromPrefs is asked for while `walk` runs, whether the
// preferences hold it or not (the first code asked for a key counts): the keys a backup's key makers name.
// Main thread only.
std::map<std::string, int, std::less<>> KeysAskedDuring(const std::function<void()>& walk);

// The entry made for a key that is empty or not present: no key, no data, type code 18.
struct MissingBackupData : BackupData {
  MissingBackupData() : BackupData(MissingTag{}) {}
};

}  // namespace tapline
