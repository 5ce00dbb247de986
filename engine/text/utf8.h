#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// One decoded code point and the bytes it took. Malformed input (bad lead byte, truncated or overlong
// sequence, surrogate, value past U+10FFFF) decodes as one invalid byte, so callers can pass it through.
struct Utf8Char {
  char32_t codePoint = 0;
  size_t length = 0;
  bool valid = false;
};

class Utf8 {
 public:
  static Utf8Char Decode(std::string_view text, size_t pos);
  // Code points above U+10FFFF and surrogates are written as U+FFFD.
  static void Append(std::string& out, char32_t codePoint);
  // Code points, each malformed byte counting as one.
  static size_t Length(std::string_view text);
};

}  // namespace engine
