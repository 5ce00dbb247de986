#include "game/storage/backup_data.h"

#include "engine/prefs/player_prefs.h"
#include "engine/text/number_parse.h"
#include "game/storage/prefs_storage.h"

namespace tapline {

void BackupData::Describe(engine::RecordBuilder<BackupData>& r) {
  r.Field("data", &BackupData::data).Field("key", &BackupData::key).Field("typeCode", &BackupData::typeCode);
}

BackupData BackupData::FromPrefs(std::string_view key, int typeCode) {
  if (key.empty() || !engine::PlayerPrefs::HasKey(key)) return MissingBackupData();
  BackupData entry;
  entry.key = std::string(key);
  entry.data = PrefsStorage::GetValueByTypeCode(key, typeCode).ToText();
  entry.typeCode = typeCode;
  return entry;
}

void BackupData::WriteBack() const {
  if (!data.empty()) PrefsStorage::SetValueFromText(key, data, typeCode);
}

bool BackupData::CanWriteBack() const {
  if (key.empty()) return false;
  if (data.empty()) return true;
  if (IsIntegerTypeCode(typeCode)) return engine::NumberParse::TryParseInt32(data).has_value();
  if (typeCode == static_cast<int>(TypeCode::Single))
    return engine::NumberParse::TryParseFloat(data).has_value();
  return true;
}

void BackupData::DeleteFromPrefs() const {
  engine::PlayerPrefs::DeleteKey(key);
}

}  // namespace tapline
