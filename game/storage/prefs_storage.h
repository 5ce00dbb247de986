#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/storage/application_storage.h"

namespace tapline {

// The base of every storage kept in the preferences. Values are kept by type code: 7, 9 and 11 as a
// 32-bit integer (wider values saturate), 13 as a float, 18 as text; any other code is refused with
// "Unsupport type: ". Stateless; the base never flushes the preferences itself.
class PrefsStorage : public virtual IApplicationStorage {
 public:
  void DeleteKey(std::string_view key) final;
  engine::Status SetValue(std::string_view key, const PrefsValue& value) final;
  // The base yields no entry.
  LazySequence<BackupData> GetBackupData() override;
  engine::Result<PrefsValue> GetValue(std::string_view key, const PrefsValue& defaultValue) const final;

  // The typed forms the storages use.
  template <class T>
    requires(!std::is_same_v<T, PrefsValue> && std::is_constructible_v<PrefsValue, const T&>)
  engine::Status SetValue(std::string_view key, const T& value) {
    return SetValue(key, PrefsValue(value));
  }
  int32_t GetValue(std::string_view key, int32_t defaultValue) const;
  std::string GetValue(std::string_view key, std::string_view defaultValue) const;

  // Reads the key by the code: 7, 9 and 11 an integer (default 0), 13 a float (default 0), any other
  // code text (default empty). The result's ToText() is the backup's text form.
  static PrefsValue GetValueByTypeCode(std::string_view key, int typeCode);
  // Writes text back by the code: integers and floats are parsed in the current culture, text that does
  // not parse stores 0; any other code stores the text itself. Never fails.
  static void SetValueFromText(std::string_view key, std::string_view text, int typeCode);
};

}  // namespace tapline
