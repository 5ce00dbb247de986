/*
 * Tests animation names against comma-separated word lists after lower-casing and trimming both
 * sides. The two key matchers normalise the name once, look for the required words as substrings,
 * and then let PassesExclusion veto the result. A word can thus match inside a longer one: "idle"
 * accepts "Idle_Loop".
 */
#include "game/stage/mapping_key.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/text/strings.h"
#include "engine/text/text_case.h"

namespace tapline {

namespace {

std::string Normal(std::string_view text) {
  return std::string(engine::Strings::Trim(engine::TextCase::ToLowerAscii(text)));
}

// Trims each piece after the split, so "Idle, Loop" becomes "idle" and "loop".
std::vector<std::string> Words(const std::string& list) {
  std::vector<std::string> words = engine::Strings::Split(engine::TextCase::ToLowerAscii(list), ",");
  for (std::string& word : words) word = Normal(word);
  return words;
}

bool Contains(const std::string& name, const std::string& word) {
  return name.find(word) != std::string::npos;
}

// No word of `notKey` occurs in the name; an empty word occurs in every name.
bool PassesExclusion(const std::string& notKey, const std::string& name) {
  if (notKey.empty()) return true;
  const std::vector<std::string> words = Words(notKey);
  return std::none_of(words.begin(), words.end(), [&](const std::string& w) { return Contains(name, w); });
}

}  // namespace

bool MappingKey::MatchesAllKeys(const std::string& name) const {
  const std::string n = Normal(name);
  const std::vector<std::string> words = Words(key);
  return std::all_of(words.begin(), words.end(), [&](const std::string& w) { return Contains(n, w); }) &&
         PassesExclusion(notKey, n);
}

bool MappingKey::MatchesFirstKey(const std::string& name) const {
  const std::string n = Normal(name);
  // Only the first word counts here; front() relies on the split yielding a piece even for an
  // empty key.
  return Contains(n, Words(key).front()) && PassesExclusion(notKey, n);
}

bool MappingKey::StartsWithMappingKey(const std::string& name) const {
  // Every name starts with an empty string, so an empty mapping key is ruled out first.
  return !mappingKey.empty() && Normal(name).starts_with(engine::TextCase::ToLowerAscii(mappingKey));
}

std::string MappingKey::DescribeText() const {
  return "key : " + key + ", notKey : " + notKey + ", mappingKey : " + mappingKey;
}

}  // namespace tapline
