/*
 * Compares each byte with explicit ASCII ranges, independent of locale, so the bytes of a
 * multi-byte UTF-8 character are refused.
 */
#include "engine/io/safe_names.h"

#include <algorithm>

namespace engine {

bool SafeNames::IsSafeName(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace engine
