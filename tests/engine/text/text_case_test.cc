/*
 * Checks case mapping, capitalizing and the removal of diacritics on UTF-8 text, with Latin and
 * Vietnamese letters as the main subject. Tables cover whole strings, and one test walks entire
 * code point ranges to confirm that upper and lower forms lead back to each other. Letters outside
 * the covered scripts and malformed bytes come out as they went in.
 */
#include "engine/text/text_case.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(TextCaseTest, MapsLatinAndVietnameseLetters) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
  };
  // Mapping is one letter to one letter, so ß has no capital here although ẞ lowers to it. The
  // byte length can still change: ȿ takes two bytes and Ȿ three. Title-case ǅ moves in both
  // directions.
  const Case cases[] = {
      {"Hello, World!", "HELLO, WORLD!", "hello, world!"},
      {"đường phố", "ĐƯỜNG PHỐ", "đường phố"},
      {"Tiếng Việt", "TIẾNG VIỆT", "tiếng việt"},
      {"Ỹ ỹ Ặ ặ", "Ỹ Ỹ Ặ Ặ", "ỹ ỹ ặ ặ"},
      {"àéîõü çñ øþ", "ÀÉÎÕÜ ÇÑ ØÞ", "àéîõü çñ øþ"},
      {"ÿŸ", "ŸŸ", "ÿÿ"},
      {"łŁ žŽ ŉ", "ŁŁ ŽŽ ŉ", "łł žž ŉ"},
      {"ǅ Ǆ ǆ", "Ǆ Ǆ Ǆ", "ǆ ǆ ǆ"},
      {"ǝƎ ɓƁ ƿǷ ȿ", "ƎƎ ƁƁ ǷǷ Ȿ", "ǝǝ ɓɓ ƿƿ ȿ"},
      {"straße ẞ", "STRAßE ẞ", "straße ß"},
      {"×÷ µ", "×÷ µ", "×÷ µ"},
      {"日本語 Ω", "日本語 Ω", "日本語 Ω"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextCase::ToUpper(c.text), c.upper) << c.text;
    EXPECT_EQ(TextCase::ToLower(c.text), c.lower) << c.text;
  }
  EXPECT_EQ(TextCase::ToLower("İ"), "i");
  EXPECT_EQ(TextCase::ToUpper("ı"), "I");
  EXPECT_EQ(TextCase::ToUpper("ſ"), "S");
}

TEST(TextCaseTest, PairsMapBackAndForth) {
  // Apart from the title-case digraphs and the one-way letters, every mapped letter in the covered
  // blocks maps back to itself.
  const std::set<char32_t> titleCase = {0x01C5, 0x01C8, 0x01CB, 0x01F2};
  // İ lowers to i, which rises to I, and ẞ lowers to ß, which has no capital here, so neither
  // returns to its start.
  const std::set<char32_t> oneWayLower = {0x0130, 0x1E9E};
  const std::set<char32_t> oneWayUpper = {0x0131, 0x017F, 0x1E9B};
  // Both ends of the range are included. A letter that changes in one direction must stay put in
  // the other, and mapping its partner must give it back.
  const auto check = [&](char32_t first, char32_t last) {
    for (char32_t c = first; c <= last; ++c) {
      const char32_t lower = TextCase::ToLower(c);
      const char32_t upper = TextCase::ToUpper(c);
      // Title-case letters change both ways, so the checks below would fail for them.
      if (titleCase.count(c)) continue;
      EXPECT_FALSE(lower != c && upper != c) << std::hex << static_cast<uint32_t>(c) << " is both cases";
      if (lower != c && !oneWayLower.count(c)) {
        EXPECT_EQ(TextCase::ToUpper(lower), c) << std::hex << static_cast<uint32_t>(c);
      }
      if (upper != c && !oneWayUpper.count(c)) {
        EXPECT_EQ(TextCase::ToLower(upper), c) << std::hex << static_cast<uint32_t>(c);
      }
    }
  };
  check(0x0000, 0x02AF);
  check(0x1E00, 0x1EFF);
  check(0x2C60, 0x2C7F);
}

TEST(TextCaseTest, AsciiFormsLeaveOtherLettersAlone) {
  EXPECT_EQ(TextCase::ToLowerAscii("ÀBC-Xyz"), "Àbc-xyz");
  EXPECT_EQ(TextCase::ToUpperAscii("àbc-xyz"), "àBC-XYZ");
  EXPECT_EQ(TextCase::ToUpperAscii('q'), 'Q');
  EXPECT_EQ(TextCase::ToLowerAscii('@'), '@');
}

TEST(TextCaseTest, MalformedBytesPassThrough) {
  // The literals are split because a hex escape takes in every hex digit after it, so b straight
  // after FF would become part of the escape.
  EXPECT_EQ(TextCase::ToUpper("a\xFF"
                              "b\xC3"),
            "A\xFF"
            "B\xC3");
  // The character breaks off after two of its three bytes; the Z that follows is still mapped.
  EXPECT_EQ(TextCase::ToLower("\xE1\xBA"
                              "Z"),
            "\xE1\xBA"
            "z");
  // C0 80 is an overlong form of NUL, which is not valid UTF-8, so it is copied as it stands.
  EXPECT_EQ(TextCase::FoldVietnamese("\xC0\x80"
                                     "é"),
            "\xC0\x80"
            "e");
  // The bad byte counts as the first character, so the a after it is not raised.
  EXPECT_EQ(TextCase::Capitalize("\xFF"
                                 "abc"),
            "\xFF"
            "abc");
}

TEST(TextCaseTest, CapitalizeRaisesTheFirstLetterOnly) {
  EXPECT_EQ(TextCase::Capitalize(""), "");
  EXPECT_EQ(TextCase::Capitalize("easy mode"), "Easy mode");
  // Capital letters later in the text stay as they are.
  EXPECT_EQ(TextCase::Capitalize("élan VITAL"), "Élan VITAL");
  EXPECT_EQ(TextCase::Capitalize("ưu tiên"), "Ưu tiên");
  // The search for a letter does not go past the first character, so a leading digit leaves the
  // text unchanged.
  EXPECT_EQ(TextCase::Capitalize("1st"), "1st");
}

TEST(TextCaseTest, FoldVietnameseStripsDiacritics) {
  struct Case {
    const char* text;
    const char* folded;
  };
  // Each letter folds to its base letter with case kept, and other Latin accents fold too.
  // Combining marks that follow a letter are removed, while Æ, ß, œ and þ stay, having no single
  // base letter.
  const Case cases[] = {
      {"Đường", "Duong"},
      {"Tiếng Việt", "Tieng Viet"},
      {"Ơn Ưu ơn ưu", "On Uu on uu"},
      {"Cảm ơn rất nhiều", "Cam on rat nhieu"},
      {"ẮẰẲẴẶ ắằẳẵặ Ỳỵỷỹ", "AAAAA aaaaa Yyyy"},
      {"Ĩĩ Ũũ Ăă Ââ Êê Ôô", "Ii Uu Aa Aa Ee Oo"},
      {"Crème brûlée, Ångström, Łódź", "Creme brulee, Angstrom, Lodz"},
      {"e\xCC\x81 a\xCC\x80\xCC\xA3", "e a"},  // decomposed marks
      {"Æsir straße œuvre þorn", "Æsir straße œuvre þorn"},
      {"plain ASCII 123", "plain ASCII 123"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextCase::FoldVietnamese(c.text), c.folded) << c.text;
  }
}

}  // namespace
}  // namespace engine
