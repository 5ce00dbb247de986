#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SplitOptions { kNone, kRemoveEmpty };

// Culture-independent string helpers over UTF-8. Offsets are byte offsets. The *IgnoreCase forms compare
// code points through TextCase::Fold, so they cover the Latin and Vietnamese letters, not only ASCII.
class Strings {
 public:
  // Unicode white space: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029,
  // U+202F, U+205F, U+3000, and the byte-order mark U+FEFF, which pasted and file text often carries.
  static bool IsWhiteSpace(char32_t c);
  static std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }
  static std::string_view TrimStart(std::string_view text);
  static std::string_view TrimEnd(std::string_view text);

  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
  static bool ContainsIgnoreCase(std::string_view text, std::string_view value);
  static bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

  // Ordinal search from byte `start`: the offset of the first match, or -1. An empty value matches at
  // `start` while start <= size.
  static int IndexOf(std::string_view text, std::string_view value, size_t start = 0);

  // Pieces between separators; an empty separator gives the whole text as one piece.
  static std::vector<std::string> Split(std::string_view text, std::string_view separator,
                                        SplitOptions options = SplitOptions::kNone);
  // Every non-overlapping occurrence, left to right; an empty `from` leaves the text as it is.
  static std::string Replace(std::string_view text, std::string_view from, std::string_view to);

  // The text in single quotes for an error message, cut after 40 bytes (at a character boundary) so
  // long or hostile input cannot flood a log.
  static std::string QuoteForMessage(std::string_view text);
};

}  // namespace engine
