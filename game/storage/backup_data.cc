/*
 * Turns preference values into backup text and back. FromPrefs picks the text form by type code,
 * and ValueToStore parses that text by a code into the value a restore would write. Floats get
 * their own pair of functions, so that the text gives back the same bits and survives a change of
 * decimal separator. While KeysAskedDuring runs, FromPrefs also notes the keys it is asked for
 * through a file-wide pointer.
 */
#include "game/storage/backup_data.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "game/storage/prefs_storage.h"

namespace tapline {
namespace {

// Null except while KeysAskedDuring runs; it points at that call's local map.
std::map<std::string, int, std::less<>>* askedKeys = nullptr;

}  // namespace

std::map<std::string, int, std::less<>> KeysAskedDuring(const std::function<void()>& walk) {
  std::map<std::string, int, std::less<>> keys;
  std::map<std::string, int, std::less<>>* outer = askedKeys;
  askedKeys = &keys;
  // The destructor puts the former map back even if the walk throws. A nested call collects into
  // its own map, and its keys do not reach the outer one.
  struct Restore {
    std::map<std::string, int, std::less<>>* outer;
    ~Restore() { askedKeys = outer; }
  } restore{outer};
  walk();
  return keys;
}

void BackupData::Describe(engine::RecordBuilder<BackupData>& r) {
  r.Field("data", &BackupData::data).Field("key", &BackupData::key).Field("typeCode", &BackupData::typeCode);
}

BackupData BackupData::FromPrefs(std::string_view key, int typeCode) {
  // Noted before the presence check, so absent keys count too; emplace keeps the first code given
  // for a key.
  if (askedKeys && !key.empty()) askedKeys->emplace(std::string(key), typeCode);
  if (key.empty() || !engine::PlayerPrefs::HasKey(key)) return MissingBackupData();
  BackupData entry;
  entry.key = std::string(key);
  entry.data = typeCode == static_cast<int>(TypeCode::Single)
                   ? FloatText(engine::PlayerPrefs::GetFloat(key, 0.0f))
                   : PrefsStorage::GetValueByTypeCode(key, typeCode).ToText();
  entry.typeCode = typeCode;
  return entry;
}

std::string BackupData::FloatText(float value) {
  std::string general = engine::NumberFormat::ToString(value);
  const std::optional<float> back = engine::NumberParse::TryParseFloat(general);
  // Bit equality, so that -0 and NaN payloads count as what they are.
  if (back && std::memcmp(&*back, &value, sizeof value) == 0) return general;
  return engine::NumberFormat::Format(value, "R").Value();
}

std::optional<float> BackupData::ReadFloatText(std::string_view text) {
  const auto separators =
      std::count_if(text.begin(), text.end(), [](char c) { return c == '.' || c == ','; });
  // "1,5" becomes "1.5" where the culture's separator is a point. "1.234,5" has two separators, so
  // the culture alone decides how it is read.
  if (separators != 1) return engine::NumberParse::TryParseFloat(text);
  const size_t at = text.find_first_of(".,");
  const std::string decimal = engine::CultureInfo::Current().Number().decimalSeparator;
  const std::string local = std::string(text.substr(0, at)) + decimal + std::string(text.substr(at + 1));
  return engine::NumberParse::TryParseFloat(local);
}

engine::Result<std::optional<engine::PreferenceValue>> BackupData::ValueToStore(int code) const {
  using Stored = std::optional<engine::PreferenceValue>;
  if (data.empty()) return Stored();
  if (IsIntegerTypeCode(code)) {
    if (const std::optional<int32_t> number = engine::NumberParse::TryParseInt32(data))
      return Stored(*number);
    return engine::Error{"the value of " + key + " does not read as a 32-bit whole number"};
  }
  if (code == static_cast<int>(TypeCode::Single)) {
    if (const std::optional<float> number = ReadFloatText(data)) return Stored(*number);
    return engine::Error{"the value of " + key + " does not read as a number"};
  }
  return Stored(data);
}

void BackupData::DeleteFromPrefs() const {
  engine::PlayerPrefs::DeleteKey(key);
}

}  // namespace tapline
