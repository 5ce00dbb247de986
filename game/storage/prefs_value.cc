/*
 * Answers questions about a typed preference value by visiting the variant it holds: its type
 * code, that code's name, a 32-bit reading and a text form. Each visit picks a lambda by the held
 * alternative, and where a generic lambda is listed it takes the kinds that have no exact match of
 * their own.
 */
#include "game/storage/prefs_value.h"

#include <algorithm>
#include <limits>

#include "engine/core/overloaded.h"
#include "engine/text/number_format.h"

namespace tapline {

TypeCode PrefsValue::Code() const {
  return std::visit(engine::Overloaded{
                        [](bool) { return TypeCode::Boolean; },
                        [](int16_t) { return TypeCode::Int16; },
                        [](int32_t) { return TypeCode::Int32; },
                        [](int64_t) { return TypeCode::Int64; },
                        [](float) { return TypeCode::Single; },
                        [](double) { return TypeCode::Double; },
                        [](const std::string&) { return TypeCode::String; },
                    },
                    value_);
}

std::string PrefsValue::TypeName() const {
  return engine::EnumToName(Code());
}

// A bool reaches the generic lambda rather than being promoted to an integer, so true gives 0, as
// do floats and text.
int32_t PrefsValue::ToInt32() const {
  return std::visit(engine::Overloaded{
                        [](int16_t v) -> int32_t { return v; },
                        [](int32_t v) { return v; },
                        [](int64_t v) {
                          // Clamped while still 64 bits wide: 3,000,000,000 becomes 2,147,483,647,
                          // where a bare cast would give -1,294,967,296.
                          return static_cast<int32_t>(std::clamp<int64_t>(
                              v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
                        },
                        [](const auto&) { return int32_t{0}; },
                    },
                    value_);
}

std::string PrefsValue::ToText() const {
  return std::visit(engine::Overloaded{
                        [](bool v) { return std::string(v ? "True" : "False"); },
                        [](const std::string& v) { return v; },
                        [](auto v) { return engine::NumberFormat::ToString(v); },
                    },
                    value_);
}

}  // namespace tapline
