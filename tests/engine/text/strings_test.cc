/*
 * Checks the string helpers on UTF-8 text: trimming, comparison without case, searching,
 * splitting, replacing and quoting for messages. Positions and lengths are in bytes, but trimming
 * and cutting respect whole characters. Much of the file covers empty arguments and malformed
 * bytes, which must pass through unchanged.
 */
#include "engine/text/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(StringsTest, TrimRemovesUnicodeWhiteSpace) {
  EXPECT_EQ(Strings::Trim("\u00A0\u2003 \t x y \u3000\uFEFF\n"), "x y");
  EXPECT_EQ(Strings::Trim("\u2000\u200A\u2028\u2029\u202F\u205F\u1680\u0085"), "");
  EXPECT_EQ(Strings::TrimStart("  a  "), "a  ");
  EXPECT_EQ(Strings::TrimEnd("  a  "), "  a");
  EXPECT_EQ(Strings::Trim(""), "");
  // Zero-width space is not white space; malformed bytes stop the trim.
  EXPECT_EQ(Strings::Trim("\u200Bx\u200B"), "\u200Bx\u200B");
  // A lone A0 byte is not the no-break space, which is C2 A0 in UTF-8. Below, E3 80 is the
  // ideographic space without its last byte, so it stays as well.
  EXPECT_EQ(Strings::Trim(" \xA0x\x80 "), "\xA0x\x80");
  EXPECT_EQ(Strings::Trim(" \xE3\x80"), "\xE3\x80");
}

TEST(StringsTest, IgnoreCaseComparisonsCoverLatinAndVietnamese) {
  EXPECT_TRUE(Strings::EqualsIgnoreCase("ĐƯỜNG", "đường"));
  EXPECT_TRUE(Strings::EqualsIgnoreCase("Title", "tITLE"));
  // Dotless and dotted i both match their capital and small partners, so all four letters compare
  // as one.
  EXPECT_TRUE(Strings::EqualsIgnoreCase("ıi", "Iİ"));
  EXPECT_TRUE(Strings::EqualsIgnoreCase("", ""));
  // Letters are matched one to one, so ß does not expand to SS. Diacritics also count, as duong
  // shows.
  EXPECT_FALSE(Strings::EqualsIgnoreCase("Straße", "STRASSE"));
  EXPECT_FALSE(Strings::EqualsIgnoreCase("abc", "abcd"));
  EXPECT_FALSE(Strings::EqualsIgnoreCase("duong", "đường"));
  // Malformed bytes have no case and must be identical to match.
  EXPECT_FALSE(Strings::EqualsIgnoreCase("a\xFF", "a\xFE"));

  EXPECT_TRUE(Strings::ContainsIgnoreCase("Tiếng Việt", "VIỆT"));
  EXPECT_TRUE(Strings::ContainsIgnoreCase("anything", ""));
  EXPECT_FALSE(Strings::ContainsIgnoreCase("Tiếng Việt", "viet"));
  EXPECT_TRUE(Strings::StartsWithIgnoreCase("ÉCOLE normale", "éco"));
  EXPECT_FALSE(Strings::StartsWithIgnoreCase("école", "cole"));
}

TEST(StringsTest, IndexOfIsOrdinalByteOffsets) {
  EXPECT_EQ(Strings::IndexOf("abcabc", "c"), 2);
  EXPECT_EQ(Strings::IndexOf("abcabc", "c", 3), 5);
  EXPECT_EQ(Strings::IndexOf("abcabc", "C"), -1);
  // The é takes two bytes, so the a is at offset 2.
  EXPECT_EQ(Strings::IndexOf("éa", "a"), 2);
  EXPECT_EQ(Strings::IndexOf("abc", "", 1), 1);
  // An empty needle is found at the start offset, even at the very end; a start past the end finds
  // nothing.
  EXPECT_EQ(Strings::IndexOf("abc", "", 3), 3);
  EXPECT_EQ(Strings::IndexOf("abc", "a", 4), -1);
}

TEST(StringsTest, SplitKeepsOrDropsEmptyPieces) {
  using Pieces = std::vector<std::string>;
  EXPECT_EQ(Strings::Split("a,,b,", ","), (Pieces{"a", "", "b", ""}));
  EXPECT_EQ(Strings::Split("a,,b,", ",", SplitOptions::kRemoveEmpty), (Pieces{"a", "b"}));
  EXPECT_EQ(Strings::Split("1::2::3", "::"), (Pieces{"1", "2", "3"}));
  // Empty text is one empty piece, unless empty pieces are dropped. An empty separator leaves the
  // text whole.
  EXPECT_EQ(Strings::Split("", ","), (Pieces{""}));
  EXPECT_EQ(Strings::Split("", ",", SplitOptions::kRemoveEmpty), Pieces{});
  EXPECT_EQ(Strings::Split("abc", ""), (Pieces{"abc"}));
}

TEST(StringsTest, ReplaceIsLeftToRightAndNonOverlapping) {
  // The search resumes after each match, so the first two letters become b and the third is left
  // over.
  EXPECT_EQ(Strings::Replace("aaa", "aa", "b"), "ba");
  EXPECT_EQ(Strings::Replace("{name} vs {name}", "{name}", "Ann"), "Ann vs Ann");
  EXPECT_EQ(Strings::Replace("abc", "x", "y"), "abc");
  // An empty search text changes nothing instead of matching between letters.
  EXPECT_EQ(Strings::Replace("abc", "", "y"), "abc");
  EXPECT_EQ(Strings::Replace("a.b.c", ".", ""), "abc");
}

TEST(StringsTest, QuoteForMessageCutsLongTextAtACharacterBoundary) {
  EXPECT_EQ(Strings::QuoteForMessage("short"), "'short'");
  // The first é takes bytes 40 and 41, so a cut after byte 40 would split it. The result goes back
  // to 39 bytes before adding the dots.
  const std::string quoted = Strings::QuoteForMessage(std::string(39, 'a') + "éééé");
  EXPECT_EQ(quoted, "'" + std::string(39, 'a') + "...'");
}

}  // namespace
}  // namespace engine
