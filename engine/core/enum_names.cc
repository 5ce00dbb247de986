/*
 * Searches enum tables linearly in both directions, from name to value and from value to name,
 * with table order deciding between duplicates.
 */
#include "engine/core/enum_names.h"

#include <algorithm>

namespace engine {

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // ASCII folding only: names are identifiers, and the invariant culture must not depend on the locale.
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}
}  // namespace

std::optional<int64_t> FindEnumValue(std::span<const EnumEntry> table, std::string_view name,
                                     bool ignoreCase) {
  for (const EnumEntry& entry : table)
    if (entry.name == name) return entry.value;
  // A separate second pass, so an exact match further down still wins: with entries "on" and "On",
  // looking up "On" gives the second.
  if (ignoreCase)
    for (const EnumEntry& entry : table)
      if (SameIgnoringCase(entry.name, name)) return entry.value;
  return std::nullopt;
}

// When two names share a value, the first listed is returned.
const EnumEntry* FindEnumEntry(std::span<const EnumEntry> table, int64_t value) {
  for (const EnumEntry& entry : table)
    if (entry.value == value) return &entry;
  return nullptr;
}

}  // namespace engine
