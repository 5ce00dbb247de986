#include "game/storage/backup_data.h"

#include "engine/prefs/player_prefs.h"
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

void BackupData::DeleteFromPrefs() const {
  engine::PlayerPrefs::DeleteKey(key);
}

}  // namespace tapline
