#pragma once

#include <string>

#include "engine/core/value_type.h"

namespace tapline {

// Recognises animation names by words: every word of `key` (comma-separated, empty pieces kept) occurs in
// the name and no word of `notKey` does, ignoring case and blanks around the name and words. `mappingKey`
// is the name such a name maps to.
struct MappingKey {
  std::string key = "idle";
  std::string notKey;
  std::string mappingKey;

  static void Describe(engine::RecordBuilder<MappingKey>& record) {
    record.Field("key", &MappingKey::key)
        .Field("notKey", &MappingKey::notKey)
        .Field("mappingKey", &MappingKey::mappingKey);
  }

  bool MatchesAllKeys(const std::string& name) const;
  bool MatchesFirstKey(const std::string& name) const;
  // The lower-cased, untrimmed mapping key begins the lower-cased, trimmed name.
  bool StartsWithMappingKey(const std::string& name) const;
  // "key : …, notKey : …, mappingKey : …" (named apart from the field registry's Describe).
  std::string DescribeText() const;
};

}  // namespace tapline
