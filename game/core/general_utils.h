#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"

namespace tapline {

class GeneralUtils {
 public:
  // The value of E named by `text` in any letter case, or denoted by a decimal number; `fallback` for
  // empty text and for anything else. Never fails.
  template <class E>
  static E ParseEnum(std::string_view text, E fallback) {
    static_assert(std::is_enum_v<E>);
    const std::string_view trimmed = engine::Strings::Trim(text);
    if (trimmed.empty()) return fallback;
    if (auto named = engine::TryEnumFromName<E>(trimmed, /*ignoreCase=*/true)) return *named;
    if (auto number = engine::NumberParse::TryParseInt64(trimmed, engine::CultureInfo::Invariant()))
      return static_cast<E>(*number);
    return fallback;
  }

  // Copies every registered field of T (its own and those it inherits) from `source` into `target`,
  // handles as handles. `target` may be of a type derived from T.
  template <class T>
  static void CopyPublicFields(const T& source, T& target) {
    static_assert(std::is_base_of_v<engine::Component, T>);
    for (const engine::FieldInfo& field : engine::ComponentType::Of<T>().Fields()) field.copy(target, source);
  }
};

}  // namespace tapline
