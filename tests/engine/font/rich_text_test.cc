/*
 * Checks the rich text functions by feeding them markup and comparing the runs, counts or strings
 * that come back. Most tests walk a table of inputs and stream the markup into the failure
 * message, so a failing row can be told from its neighbours. The expected runs are built by two
 * small helpers and printed by an overload that gtest picks up. Parsing, escaping and prefix
 * cutting are also checked against one another: escaped text must parse back to itself, and a cut
 * prefix must still parse.
 */
#include "engine/font/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {

// gtest finds this by argument-dependent lookup when an EXPECT_EQ on runs fails, so it has to stay
// outside the unnamed namespace below. Unset attributes are left out: a run "t" with only size 30
// prints as {"t" size 30}.
void PrintTo(const TextRun& run, std::ostream* out) {
  *out << "{\"" << run.text << "\"";
  if (run.color)
    *out << " rgba(" << run.color->r << "," << run.color->g << "," << run.color->b << "," << run.color->a
         << ")";
  if (run.bold) *out << " b";
  if (run.italic) *out << " i";
  if (run.size) *out << " size " << *run.size;
  *out << "}";
}

namespace {

// Leaves the attributes at TextRun's defaults, the state expected both outside tags and for tags
// that stay text.
TextRun Plain(std::string text) {
  TextRun run;
  run.text = std::move(text);
  return run;
}
// Passing {} for the colour or size means no tag set it, which differs from setting it to some
// default value.
TextRun Styled(std::string text, std::optional<Color> color, bool bold, bool italic,
               std::optional<int> size) {
  TextRun run;
  run.text = std::move(text);
  run.color = color;
  run.bold = bold;
  run.italic = italic;
  run.size = size;
  return run;
}

constexpr Color kRed{1, 0, 0, 1};

// Nested tags add up, and an inner value replaces the outer one until its tag closes: "t" gets 30
// inside 20. An eight-digit colour carries alpha last, so 80 hex is 128 of 255.
TEST(RichTextTest, ParsesTagsIntoRuns) {
  const struct Case {
    const char* markup;
    std::vector<TextRun> runs;
  } cases[] = {
      {"", {}},
      {"plain words", {Plain("plain words")}},
      {"<b>bold</b> rest", {Styled("bold", {}, true, false, {}), Plain(" rest")}},
      {"<color=#FF0000><b>x</b>y</color>z",
       {Styled("x", kRed, true, false, {}), Styled("y", kRed, false, false, {}), Plain("z")}},
      {"<color=red>r</color>", {Styled("r", kRed, false, false, {})}},
      {"<color=#00ff0080>g</color>", {Styled("g", Color(0, 1, 0, 128 / 255.0f), false, false, {})}},
      {"<color=\"#F00\">q</color>", {Styled("q", kRed, false, false, {})}},
      {"<size=20>s<size='30'>t</size></size>",
       {Styled("s", {}, false, false, 20), Styled("t", {}, false, false, 30)}},
      {"<i><color=#0000FF>a</color><color=red>b</color></i>",
       {Styled("a", Color(0, 0, 1, 1), false, true, {}), Styled("b", kRed, false, true, {})}},
      // Same attributes either side of a tag boundary make one run.
      {"<b>a</b><b>b</b>", {Styled("ab", {}, true, false, {})}},
  };
  for (const Case& c : cases) {
    const auto runs = ParseRichText(c.markup);
    // An ASSERT leaves the test at the first failure, so Value() is not reached without a result.
    ASSERT_TRUE(runs.Ok()) << c.markup;
    EXPECT_EQ(runs.Value(), c.runs) << c.markup;
  }
}

// When an opening tag is refused, its closing tag stays text too, and the whole string comes back
// as one run. Names are case-sensitive, and a size must be plain digits: 1e2 is refused.
TEST(RichTextTest, UnknownBadAndUnbalancedTagsStayText) {
  const struct Case {
    const char* markup;
    std::vector<TextRun> runs;
  } cases[] = {
      {"<u>x</u>", {Plain("<u>x</u>")}},
      {"<color=#GG0000>x</color>", {Plain("<color=#GG0000>x</color>")}},
      {"<color=blurple>x</color>", {Plain("<color=blurple>x</color>")}},
      {"<color=#12345>x</color>", {Plain("<color=#12345>x</color>")}},
      {"<size=0>x</size><size=-4>y</size><size=9999>z</size><size=1e2>w</size>",
       {Plain("<size=0>x</size><size=-4>y</size><size=9999>z</size><size=1e2>w</size>")}},
      {"<b=1>x</b>", {Plain("<b=1>x</b>")}},
      {"<color>x</color>", {Plain("<color>x</color>")}},
      {"<B>upper</B>", {Plain("<B>upper</B>")}},
      {"<b>never closed", {Plain("<b>never closed")}},
      {"stray</i> close", {Plain("stray</i> close")}},
      {"a < b > c <<b>>", {Plain("a < b > c <<b>>")}},
      // A closing tag only closes the innermost open tag: the crossed pair leaves <b> as text.
      {"<b><i>x</b></i>", {Plain("<b>"), Styled("x</b>", {}, false, true, {})}},
      {"<b>a<i>b</b>", {Plain("<b>a<i>b</b>")}},
  };
  for (const Case& c : cases) {
    const auto runs = ParseRichText(c.markup);
    ASSERT_TRUE(runs.Ok()) << c.markup;
    EXPECT_EQ(runs.Value(), c.runs) << c.markup;
  }
}

TEST(RichTextTest, EscapedTextParsesBackToItself) {
  // One sample already holds U+200B after its "<", and must come back unchanged. Its literal is
  // split because a "b" straight after \x8B would be read as another hex digit.
  for (const char* plain : {"<color=red>Admin</color>", "<b>", "x</b>",
                            "a<\xE2\x80\x8B"
                            "b",
                            "<<size=99>>", "no tags", "Tiếng <i>Việt</i>"}) {
    const auto runs = ParseRichText(EscapeRichText(plain));
    ASSERT_TRUE(runs.Ok()) << plain;
    EXPECT_EQ(runs.Value(), std::vector<TextRun>{Plain(plain)}) << plain;
  }
  // Escaped text inside markup closes nothing and takes the attributes around it.
  const auto runs = ParseRichText("<b>" + EscapeRichText("</b>") + "</b>");
  ASSERT_TRUE(runs.Ok());
  EXPECT_EQ(runs.Value(), std::vector<TextRun>{Styled("</b>", {}, true, false, {})});
}

TEST(RichTextTest, RefusesTextOverTheLimit) {
  const std::string huge(kMaxRichTextBytes + 1, 'a');
  const auto runs = ParseRichText(huge);
  ASSERT_FALSE(runs.Ok());
  EXPECT_NE(runs.ErrorMessage().find("limit"), std::string::npos);
  // Dropping one byte leaves exactly kMaxRichTextBytes, which is still accepted.
  EXPECT_TRUE(ParseRichText(huge.substr(1)).Ok());
}

// Characters of tags count, but by code point rather than byte: 3 for <b>, 2 for the ideographs
// and 4 for </b> make 9.
TEST(RichTextTest, VisibleCharactersCountCodePointsAndTags) {
  EXPECT_EQ(VisibleCharacterCount(""), 0);
  EXPECT_EQ(VisibleCharacterCount("abc"), 3);
  EXPECT_EQ(VisibleCharacterCount("<b>日本</b>"), 9);
  EXPECT_EQ(VisibleCharacterCount("Việt"), 4);
}

// The count includes tag characters, as above. In "<b>hi</b>", 2 ends inside the opening tag and
// gives nothing, 4 gives "<b>h" plus the missing close, and 6 drops the lone "<" of the closing
// tag. An opening tag that never closes is text, so its prefix is expected in escaped form.
TEST(RichTextTest, APrefixKeepsWholeTagsOnlyAndClosesWhatIsOpen) {
  struct Row {
    std::string text;
    int count;
    std::string prefix;
  };
  const Row rows[] = {
      {"abc", 0, ""},
      {"abc", 2, "ab"},
      {"abc", 9, "abc"},
      {"Việt", 3, "Việ"},
      {"<b>hi</b>", 2, ""},
      {"<b>hi</b>", 4, "<b>h</b>"},
      {"<b>hi</b>", 6, "<b>hi</b>"},
      {"<color=#ff0000><i>ok</i></color>!", 19, "<color=#ff0000><i>o</i></color>"},
      {"<color=#ff0000><i>ok</i></color>!", 33, "<color=#ff0000><i>ok</i></color>!"},
      {"<b>never closed", 5, EscapeRichText("<b>ne")},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(RichTextPrefix(row.text, row.count), row.prefix) << row.text << " " << row.count;
    EXPECT_TRUE(ParseRichText(RichTextPrefix(row.text, row.count)).Ok());
  }
}

}  // namespace
}  // namespace engine
