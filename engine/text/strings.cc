/*
 * Trims, compares, searches, splits, replaces and quotes UTF-8 text. Trimming and equality step
 * through decoded code points, while the ordinal search, split and replace work on raw bytes.
 * Trimmed results are views into the caller's buffer and last only as long as it does; split,
 * replaced and quoted results own their text.
 */
#include "engine/text/strings.h"

#include <limits>

#include "engine/text/text_case.h"
#include "engine/text/utf8.h"

namespace engine {

bool Strings::IsWhiteSpace(char32_t c) {
  if (c == 0x20 || (c >= 0x09 && c <= 0x0D)) return true;
  // Leaves early for the rest of ASCII, so ordinary letters skip the long chain of comparisons.
  if (c < 0x85) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

std::string_view Strings::TrimStart(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const Utf8Char ch = Utf8::Decode(text, pos);
    if (!ch.valid || !IsWhiteSpace(ch.codePoint)) break;
    pos += ch.length;
  }
  return text.substr(pos);
}

std::string_view Strings::TrimEnd(std::string_view text) {
  size_t end = text.size();
  while (end > 0) {
    // Steps back over at most three continuation bytes (10xxxxxx) to find where the last character
    // begins.
    size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    const Utf8Char ch = Utf8::Decode(text, start);
    // The decoded length must reach exactly to end. With a space followed by a stray 0x80, start
    // lands on the space, whose length of 1 stops short of end, so nothing is trimmed.
    if (!ch.valid || start + ch.length != end || !IsWhiteSpace(ch.codePoint)) break;
    end = start;
  }
  return text.substr(0, end);
}

bool Strings::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const Utf8Char x = Utf8::Decode(a, i);
    const Utf8Char y = Utf8::Decode(b, j);
    if (x.valid != y.valid) return false;
    // Malformed bytes match only when identical, since they have no case to fold.
    if (x.valid ? TextCase::Fold(x.codePoint) != TextCase::Fold(y.codePoint) : a[i] != b[j]) return false;
    // The offsets advance separately because equal characters can differ in size: ſ takes two
    // bytes, s one.
    i += x.length;
    j += y.length;
  }
  return i == a.size() && j == b.size();
}

bool Strings::ContainsIgnoreCase(std::string_view text, std::string_view value) {
  return TextCase::Fold(text).find(TextCase::Fold(value)) != std::string::npos;
}

bool Strings::StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return TextCase::Fold(text).starts_with(TextCase::Fold(prefix));
}

int Strings::IndexOf(std::string_view text, std::string_view value, size_t start) {
  if (start > text.size()) return -1;
  const size_t found = text.find(value, start);
  // An offset too large for int is reported as not found instead of wrapping to a negative number.
  if (found == std::string_view::npos || found > static_cast<size_t>(std::numeric_limits<int>::max()))
    return -1;
  return static_cast<int>(found);
}

std::vector<std::string> Strings::Split(std::string_view text, std::string_view separator,
                                        SplitOptions options) {
  std::vector<std::string> pieces;
  const auto add = [&](std::string_view piece) {
    if (options == SplitOptions::kNone || !piece.empty()) pieces.emplace_back(piece);
  };
  if (separator.empty()) {
    add(text);
    return pieces;
  }
  size_t start = 0;
  for (size_t found; (found = text.find(separator, start)) != std::string_view::npos;) {
    add(text.substr(start, found - start));
    start = found + separator.size();
  }
  // The tail is added even when empty, so "a," split at "," gives "a" and "" unless empty pieces
  // are removed.
  add(text.substr(start));
  return pieces;
}

std::string Strings::Replace(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern would match at start forever, as start would never advance.
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t found; (found = text.find(from, start)) != std::string_view::npos;) {
    out.append(text.substr(start, found - start));
    out.append(to);
    start = found + from.size();
  }
  out.append(text.substr(start));
  return out;
}

std::string Strings::QuoteForMessage(std::string_view text) {
  constexpr size_t kLimit = 40;
  std::string out = "'";
  if (text.size() <= kLimit) {
    out.append(text);
    out += '\'';
    return out;
  }
  // text[cut] is the first byte left out. While it is a continuation byte the cut would split a
  // character, so it moves back to that character's lead byte.
  size_t cut = kLimit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  out.append(text.substr(0, cut));
  out += "...'";
  return out;
}

}  // namespace engine
