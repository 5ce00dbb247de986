/*
 * Maps letter case and strips diacritics using compact tables instead of full Unicode data. String
 * versions decode one code point at a time, map it and encode it again, copying malformed bytes as
 * they are; the ASCII versions just change bytes in place on a copy. Folding for comparison goes
 * to upper case and then to lower, so the two code point mappings have to stay consistent with
 * each other. Output can differ from the input in byte length.
 */
#include "engine/text/text_case.h"

#include "engine/text/utf8.h"

namespace engine {
namespace {

// Runs of alternating upper/lower pairs: upper at even offsets from `first`, its lower right after.
struct PairRun {
  char32_t first;
  char32_t last;
};
// Each run has to start on an upper-case letter and hold whole pairs, because the mappings tell
// upper from lower by the parity of the offset. Letters that break the pattern, such as U+0130 and
// U+0131, are left out and handled by explicit checks.
constexpr PairRun kPairRuns[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177}, {0x0179, 0x017E},
    {0x0182, 0x0185}, {0x0187, 0x0188}, {0x018B, 0x018C}, {0x0191, 0x0192}, {0x0198, 0x0199},
    {0x01A0, 0x01A5}, {0x01A7, 0x01A8}, {0x01AC, 0x01AD}, {0x01AF, 0x01B0}, {0x01B3, 0x01B6},
    {0x01B8, 0x01B9}, {0x01BC, 0x01BD}, {0x01CD, 0x01DC}, {0x01DE, 0x01EF}, {0x01F4, 0x01F5},
    {0x01F8, 0x021F}, {0x0222, 0x0233}, {0x023B, 0x023C}, {0x0241, 0x0242}, {0x0246, 0x024F},
    {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

// Pairs that are not neighbours.
struct CasePair {
  char32_t upper;
  char32_t lower;
};
// Read in both directions: ToLower searches the upper column, ToUpper the lower one.
constexpr CasePair kScatteredPairs[] = {
    {0x0178, 0x00FF}, {0x0243, 0x0180}, {0x0181, 0x0253}, {0x0186, 0x0254}, {0x0189, 0x0256},
    {0x018A, 0x0257}, {0x018E, 0x01DD}, {0x018F, 0x0259}, {0x0190, 0x025B}, {0x0193, 0x0260},
    {0x0194, 0x0263}, {0x01F6, 0x0195}, {0x0196, 0x0269}, {0x0197, 0x0268}, {0x023D, 0x019A},
    {0x019C, 0x026F}, {0x019D, 0x0272}, {0x0220, 0x019E}, {0x019F, 0x0275}, {0x01A6, 0x0280},
    {0x01A9, 0x0283}, {0x01AE, 0x0288}, {0x01B1, 0x028A}, {0x01B2, 0x028B}, {0x01B7, 0x0292},
    {0x01F7, 0x01BF}, {0x023A, 0x2C65}, {0x023E, 0x2C66}, {0x2C7E, 0x023F}, {0x2C7F, 0x0240},
    {0x0244, 0x0289}, {0x0245, 0x028C},
};

// The digraph letters come in threes: upper, title case, lower.
constexpr char32_t kDigraphUppers[] = {0x01C4, 0x01C7, 0x01CA, 0x01F1};

// Returns the run holding c, or null, which sends the caller on to the digraph and scattered
// tables.
const PairRun* FindRun(char32_t c) {
  for (const PairRun& run : kPairRuns) {
    if (c >= run.first && c <= run.last) return &run;
  }
  return nullptr;
}

template <class Map>
std::string MapText(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char ch = Utf8::Decode(text, pos);
    if (ch.valid) {
      Utf8::Append(out, map(ch.codePoint));
    } else {
      out += text[pos];
    }
    // A malformed byte has length 1, so the loop moves on by just the byte copied above.
    pos += ch.length;
  }
  return out;
}

// Base letters of U+00C0..U+017F; '.' marks a letter that has none.
constexpr std::string_view kLatinBases =
    "AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY.."   // U+00C0
    "aaaaaa.ceeeeiiiidnooooo.ouuuuy.y"   // U+00E0
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"   // U+0100
    "GgGgHhHhIiIiIiIiIi..JjKk.LlLlLlL"   // U+0120
    "lLlNnNnNn...OoOoOo..RrRrRrSsSsSs"   // U+0140
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz.";  // U+0160

// Base letters of the Vietnamese block U+1EA0..U+1EF9.
constexpr std::string_view kVietnameseBases =
    "AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEeEeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy";

}  // namespace

std::string TextCase::ToLowerAscii(std::string_view text) {
  std::string out(text);
  // Bytes of multi-byte characters lie outside A to Z and stay intact, so this works on UTF-8
  // without decoding.
  for (char& c : out) c = ToLowerAscii(c);
  return out;
}

std::string TextCase::ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpperAscii(c);
  return out;
}

char32_t TextCase::ToLower(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  // U+00D7 is the multiplication sign, sitting in the middle of the capital letters, and has no
  // lower case.
  if (c < 0x100) return c >= 0xC0 && c <= 0xDE && c != 0xD7 ? c + 32 : c;
  if (c == 0x0130) return U'i';
  if (c == 0x1E9E) return 0x00DF;
  // Parity is counted from the start of the run, not from zero, because some runs begin on odd
  // values: U+0139 has offset 0 and becomes U+013A, while U+013A has offset 1 and stays.
  if (const PairRun* run = FindRun(c)) return (c - run->first) % 2 == 0 ? c + 1 : c;
  for (char32_t upper : kDigraphUppers) {
    // Upper and title case both go to the third letter: U+01C4 and U+01C5 give U+01C6.
    if (c == upper || c == upper + 1) return upper + 2;
  }
  for (const CasePair& pair : kScatteredPairs) {
    if (c == pair.upper) return pair.lower;
  }
  return c;
}

char32_t TextCase::ToUpper(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  if (c < 0x100) {
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // The upper case of ÿ lies outside Latin-1, so subtracting 32 would give ß instead.
    return c == 0xFF ? 0x0178 : c;
  }
  if (c == 0x0131) return U'I';
  // A one-way mapping: ToLower leaves U+017F alone, and it is this step that makes ſ fold to s.
  if (c == 0x017F) return U'S';
  if (c == 0x1E9B) return 0x1E60;
  if (const PairRun* run = FindRun(c)) return (c - run->first) % 2 == 1 ? c - 1 : c;
  for (char32_t upper : kDigraphUppers) {
    if (c == upper + 1 || c == upper + 2) return upper;
  }
  for (const CasePair& pair : kScatteredPairs) {
    if (c == pair.lower) return pair.upper;
  }
  return c;
}

std::string TextCase::ToLower(std::string_view text) {
  // The lambda selects the code point overload; the bare name is an overload set from which Map
  // could not be deduced.
  return MapText(text, [](char32_t c) { return ToLower(c); });
}

std::string TextCase::ToUpper(std::string_view text) {
  return MapText(text, [](char32_t c) { return ToUpper(c); });
}

std::string TextCase::Fold(std::string_view text) {
  return MapText(text, [](char32_t c) { return Fold(c); });
}

std::string TextCase::Capitalize(std::string_view text) {
  if (text.empty()) return std::string();
  const Utf8Char first = Utf8::Decode(text, 0);
  std::string out;
  out.reserve(text.size());
  if (first.valid) {
    Utf8::Append(out, ToUpper(first.codePoint));
  } else {
    out += text[0];
  }
  // Skips the bytes the first character took in the input, whatever size its upper case has in the
  // output.
  out.append(text.substr(first.length));
  return out;
}

std::string TextCase::FoldVietnamese(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char ch = Utf8::Decode(text, pos);
    const char32_t c = ch.codePoint;
    char base = 0;
    if (!ch.valid) {
      out += text[pos];
    } else if (c >= 0x0300 && c <= 0x036F) {
      // A combining mark: dropped with nothing in its place.
    } else {
      // The index is the distance from U+00C0: đ is U+0111, giving 0x51 = 81, where the table
      // holds 'd'. The range check keeps the index inside the table's 192 entries.
      if (c >= 0x00C0 && c <= 0x017F) base = kLatinBases[c - 0x00C0];
      if (c >= 0x1EA0 && c <= 0x1EF9) base = kVietnameseBases[c - 0x1EA0];
      if (c == 0x01A0) base = 'O';
      if (c == 0x01A1) base = 'o';
      if (c == 0x01AF) base = 'U';
      if (c == 0x01B0) base = 'u';
      // Zero means no table covered the character, '.' that the table has no base for it; both
      // keep the character as it was.
      if (base != 0 && base != '.') {
        out += base;
      } else {
        Utf8::Append(out, c);
      }
    }
    pos += ch.length;
  }
  return out;
}

}  // namespace engine
