#pragma once

#include <string>
#include <string_view>

namespace engine {

// Case mapping and diacritic folding over UTF-8 text, the same in every culture.
//
// ToUpper/ToLower follow the Unicode simple (one-to-one) mappings for ASCII, Latin-1 Supplement,
// Latin Extended-A and -B and Latin Extended Additional (which holds the Vietnamese letters), plus the
// partners of those letters elsewhere (U+0250 IPA lower cases, U+2C65...). Everything else passes
// unchanged, as do malformed bytes. One-to-many mappings are not applied: ß stays ß in upper case.
class TextCase {
 public:
  static char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
  static char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
  static std::string ToLowerAscii(std::string_view text);
  static std::string ToUpperAscii(std::string_view text);

  static char32_t ToLower(char32_t c);
  static char32_t ToUpper(char32_t c);
  static std::string ToLower(std::string_view text);
  static std::string ToUpper(std::string_view text);
  // The key case-insensitive comparisons use: lower case of the upper case, so ı, I, i and İ (and ſ, s)
  // compare equal.
  static char32_t Fold(char32_t c) { return ToLower(ToUpper(c)); }
  static std::string Fold(std::string_view text);

  // First code point in upper case, the rest as it was.
  static std::string Capitalize(std::string_view text);

  // Strips diacritics for search: Latin-1, Latin Extended-A, ơ/ư and the Vietnamese block map to their
  // base letters (đ -> d, ờ -> o), combining marks U+0300..U+036F are dropped. Letters with no base
  // (æ, ß, œ, þ) stay. "Tiếng Việt" -> "Tieng Viet".
  static std::string FoldVietnamese(std::string_view text);
};

}  // namespace engine
