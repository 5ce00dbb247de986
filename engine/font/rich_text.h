#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/math/color.h"

namespace engine {

// A stretch of text with one set of rich-text attributes; unset ones come from the TextStyle.
struct TextRun {
  std::string text;
  std::optional<Color> color;
  bool bold = false, italic = false;
  std::optional<int> size;

  bool operator==(const TextRun&) const = default;
};

// The longest text the parser and the renderer take; longer input is an error (or cut, when rendering).
inline constexpr size_t kMaxRichTextBytes = 64 * 1024;
// Font sizes a <size=n> tag accepts.
inline constexpr int kMaxRichTextSize = 512;

// Splits markup into runs: <color=#RRGGBB[AA]> (also #RGB, #RGBA), <color=name> (HTML colour names),
// <b>, <i>, <size=n>, each closed by its </tag>; values may be quoted. Unknown tags, bad values, stray
// closing tags and tags never closed are kept as plain text; a closing tag closes only the innermost open
// tag. "<" followed by U+200B (what EscapeRichText writes) is a literal "<". Adjacent runs with the same
// attributes are merged. Fails only for input over kMaxRichTextBytes.
Result<std::vector<TextRun>> ParseRichText(std::string_view utf8);

// Makes outside text (names from servers…) show exactly as it is when parsed as rich text.
std::string EscapeRichText(std::string_view plain);

// Code points, tags included: the typing reveal counts tag characters too.
int VisibleCharacterCount(std::string_view utf8);

// What a typing reveal shows after `count` of those code points: the text up to there, a tag only when
// it fits whole, and the tags still open closed, so a half-typed line never shows tag characters.
std::string RichTextPrefix(std::string_view utf8, int count);

}  // namespace engine
