#pragma once

#include <string_view>

#include "engine/text/text_case.h"

namespace engine {

// Byte tests for the ASCII syntax of numbers, escapes and documents, where a locale-aware or Unicode test
// would accept more than the format allows.
constexpr bool IsAsciiBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value of a hexadecimal digit of either case; -1 for any other byte.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr std::string_view TrimAsciiBlanks(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsAsciiBlank(text[begin])) ++begin;
  while (end > begin && IsAsciiBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Host names, header names and format marks compare by ASCII case only: a Unicode fold would let look-alike
// letters pass a host check.
inline bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (TextCase::ToLowerAscii(a[i]) != TextCase::ToLowerAscii(b[i])) return false;
  return true;
}

}  // namespace engine
