/*
 * Maps typed values onto the three kinds of entry the preferences hold: integer, float and text.
 * The member SetValue and GetValue pick the kind from the value they are given, while the two
 * static functions pick it from a numeric type code, as a backup needs. A key must be read as the
 * kind it was written.
 */
#include "game/storage/prefs_storage.h"

#include "engine/prefs/player_prefs.h"
#include "engine/text/number_parse.h"

namespace tapline {
namespace {

engine::Error Unsupported(const PrefsValue& value) {
  return engine::Error{"Unsupport type: " + value.TypeName()};
}

}  // namespace

void PrefsStorage::DeleteKey(std::string_view key) {
  engine::PlayerPrefs::DeleteKey(key);
}

// Integer codes are tested first because several integer types share one 32-bit entry through
// ToInt32.
engine::Status PrefsStorage::SetValue(std::string_view key, const PrefsValue& value) {
  const int code = static_cast<int>(value.Code());
  if (IsIntegerTypeCode(code)) {
    engine::PlayerPrefs::SetInt(key, value.ToInt32());
  } else if (const float* number = std::get_if<float>(&value.Data())) {
    engine::PlayerPrefs::SetFloat(key, *number);
  } else if (const std::string* text = std::get_if<std::string>(&value.Data())) {
    engine::PlayerPrefs::SetString(key, *text);
  } else {
    // Nothing has been written at this point, so an earlier value under the key survives a
    // refusal.
    return Unsupported(value);
  }
  return engine::OkStatus();
}

LazySequence<BackupData> PrefsStorage::GetBackupData() {
  // Makes the function a coroutine that ends at once, giving callers an empty sequence to loop
  // over.
  co_return;
}

// The default does double duty: its type selects the read and its value is the fallback. An
// unsupported type returns an error without touching the preferences.
engine::Result<PrefsValue> PrefsStorage::GetValue(std::string_view key,
                                                  const PrefsValue& defaultValue) const {
  const int code = static_cast<int>(defaultValue.Code());
  if (IsIntegerTypeCode(code)) return PrefsValue(engine::PlayerPrefs::GetInt(key, defaultValue.ToInt32()));
  if (const float* number = std::get_if<float>(&defaultValue.Data()))
    return PrefsValue(engine::PlayerPrefs::GetFloat(key, *number));
  if (const std::string* text = std::get_if<std::string>(&defaultValue.Data()))
    return PrefsValue(engine::PlayerPrefs::GetString(key, *text));
  return engine::Error{"Unsupport type: " + defaultValue.TypeName() + ", " + defaultValue.TypeName()};
}

// The parameter type already fixes the kind, so there is no error to report and the value comes
// back without a Result.
int32_t PrefsStorage::GetValue(std::string_view key, int32_t defaultValue) const {
  return engine::PlayerPrefs::GetInt(key, defaultValue);
}

std::string PrefsStorage::GetValue(std::string_view key, std::string_view defaultValue) const {
  return engine::PlayerPrefs::GetString(key, defaultValue);
}

PrefsValue PrefsStorage::GetValueByTypeCode(std::string_view key, int typeCode) {
  if (IsIntegerTypeCode(typeCode)) return PrefsValue(engine::PlayerPrefs::GetInt(key, 0));
  if (typeCode == static_cast<int>(TypeCode::Single))
    return PrefsValue(engine::PlayerPrefs::GetFloat(key, 0.0f));
  return PrefsValue(engine::PlayerPrefs::GetString(key, ""));
}

// Branches in the same order as GetValueByTypeCode, so a value goes back as the kind it was read.
// With an integer code, "12" stores 12 and "abc" stores 0.
void PrefsStorage::SetValueFromText(std::string_view key, std::string_view text, int typeCode) {
  if (IsIntegerTypeCode(typeCode)) {
    engine::PlayerPrefs::SetInt(key, engine::NumberParse::Int32Or(text, 0));
  } else if (typeCode == static_cast<int>(TypeCode::Single)) {
    engine::PlayerPrefs::SetFloat(key, engine::NumberParse::FloatOr(text, 0.0f));
  } else {
    engine::PlayerPrefs::SetString(key, text);
  }
}

}  // namespace tapline
