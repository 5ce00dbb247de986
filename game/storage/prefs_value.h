#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "game/storage/type_code.h"

namespace tapline {

// A value that carries its type, as the preference storages take and give it. Which types a storage
// accepts is decided by the type code (see PrefsStorage); the others exist so that they can be refused.
class PrefsValue {
 public:
  using Variant = std::variant<bool, int16_t, int32_t, int64_t, float, double, std::string>;

  explicit PrefsValue(bool value) : value_(value) {}
  explicit PrefsValue(int16_t value) : value_(value) {}
  explicit PrefsValue(int32_t value) : value_(value) {}
  explicit PrefsValue(int64_t value) : value_(value) {}
  explicit PrefsValue(float value) : value_(value) {}
  explicit PrefsValue(double value) : value_(value) {}
  explicit PrefsValue(std::string value) : value_(std::move(value)) {}
  explicit PrefsValue(std::string_view value) : value_(std::string(value)) {}
  explicit PrefsValue(const char* value) : value_(std::string(value)) {}

  TypeCode Code() const;
  // The type's name as messages show it ("Int32", "String").
  std::string TypeName() const;
  const Variant& Data() const { return value_; }

  // Integers as a 32-bit integer, saturated at its range; 0 for other kinds.
  int32_t ToInt32() const;
  // The backup's text form: integers and floats in the current culture (a float in its general form with
  // the culture's decimal separator), bools as "True" / "False", text as it is.
  std::string ToText() const;

  bool operator==(const PrefsValue&) const = default;

 private:
  Variant value_;
};

}  // namespace tapline
