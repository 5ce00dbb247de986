#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

// The storage names of an enum, declared once next to the enum by specialising this template at namespace
// scope:
//
//   template <>
//   struct engine::EnumNames<tapline::GameMode> {
//     static constexpr engine::EnumName<tapline::GameMode> kNames[] = {{tapline::GameMode::Story, "Story"}};
//   };
//
// Saved data, field JSON and bundles store the name, so renumbering an enum never changes what it reads.
template <class E>
struct EnumNames {};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::kNames; };

// One entry of an enum's table with the value widened, so one matcher serves every enum.
struct EnumEntry {
  int64_t value;
  std::string_view name;
};

// The first entry with this name: an exact match wins over one that differs only in letter case.
std::optional<int64_t> FindEnumValue(std::span<const EnumEntry> table, std::string_view name,
                                     bool ignoreCase);
const EnumEntry* FindEnumEntry(std::span<const EnumEntry> table, int64_t value);

// The widened table of E; empty when E has no names.
template <class E>
const std::vector<EnumEntry>& EnumTableOf() {
  static const std::vector<EnumEntry> table = [] {
    std::vector<EnumEntry> entries;
    if constexpr (NamedEnum<E>)
      for (const auto& entry : EnumNames<E>::kNames)
        entries.push_back({static_cast<int64_t>(entry.value), entry.name});
    return entries;
  }();
  return table;
}

// The value's name; a value the table does not list is written as its number, so it still round-trips.
template <class E>
std::string EnumToName(E value) {
  static_assert(std::is_enum_v<E>);
  const int64_t widened = static_cast<int64_t>(value);
  if (const EnumEntry* entry = FindEnumEntry(EnumTableOf<E>(), widened)) return std::string(entry->name);
  return std::to_string(widened);
}

// The value named by `text`, or nullopt when no entry has that name.
template <class E>
std::optional<E> TryEnumFromName(std::string_view text, bool ignoreCase = true) {
  static_assert(std::is_enum_v<E>);
  if (auto value = FindEnumValue(EnumTableOf<E>(), text, ignoreCase)) return static_cast<E>(*value);
  return std::nullopt;
}

// The value named by `text`, else `fallback`: stored names that a newer build dropped read as the fallback.
template <class E>
E EnumFromName(std::string_view text, E fallback, bool ignoreCase = true) {
  return TryEnumFromName<E>(text, ignoreCase).value_or(fallback);
}

}  // namespace engine
