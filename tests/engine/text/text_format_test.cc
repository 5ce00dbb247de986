/*
 * Exercises composite formatting, where an item such as {1,-4:0.0} names an argument, a width and
 * a number format. Format returns plain text and, when the format string is bad, logs a warning
 * and returns that string unchanged. FormatChecked returns a Result holding the text or the error,
 * and FormatWith formats numbers by a culture passed in.
 */
#include "engine/text/text_format.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/text/decimal.h"

namespace engine {
namespace {

TEST(TextFormatTest, FormatsItemsWithFormatsAndAlignment) {
  EXPECT_EQ(TextFormat::Format("{0} of {1:0.00}", 3, 2.5f), "3 of 2.50");
  EXPECT_EQ(TextFormat::Format("x{0:0.0}", 1.5), "x1.5");
  EXPECT_EQ(TextFormat::Format("{0:#,###0}", 1234567), "1,234,567");
  EXPECT_EQ(TextFormat::Format("{1}{0}{1}", "a", "b"), "bab");
  EXPECT_EQ(TextFormat::Format("{{{0}}} {{}}", 5), "{5} {}");
  EXPECT_EQ(TextFormat::Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(TextFormat::Format("[{0,-5}]", 42), "[42   ]");
  // Spaces around the width are accepted. 1.25 rounds to 1.3, and the negative width pads it on
  // the right to four characters.
  EXPECT_EQ(TextFormat::Format("[{0 , -4 :0.0}]", 1.25), "[1.3 ]");
  // The width counts characters rather than bytes: é takes two bytes in UTF-8 yet gets three
  // spaces here.
  EXPECT_EQ(TextFormat::Format("[{0,4}]", "é"), "[   é]");
  EXPECT_EQ(TextFormat::Format("[{0,2}]", "long"), "[long]");
  EXPECT_EQ(TextFormat::Format("{0:}", 7), "7");
  EXPECT_EQ(TextFormat::Format("no items"), "no items");
}

TEST(TextFormatTest, EachArgumentKindHasItsDefaultText) {
  const std::string owned = "owned";
  // The Decimal keeps its written scale, so its default text is 1.50 and not 1.5.
  const Decimal price = *Decimal::Parse("1.50");
  EXPECT_EQ(TextFormat::Format("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}", true, false, 0.1f, 0.1,
                               int64_t{-9000000000}, owned, std::string_view("view"), 'c', price),
            "True|False|0.1|0.1|-9000000000|owned|view|c|1.50");
  // By default a double shows up to 15 significant digits and a float up to 7.
  EXPECT_EQ(TextFormat::Format("{0}", 1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(TextFormat::Format("{0}", 1.0f / 3.0f), "0.3333333");
  EXPECT_EQ(TextFormat::Format("{0:0.0}", price), "1.5");
  EXPECT_EQ(TextFormat::Format("[{0}]", static_cast<const char*>(nullptr)), "[]");
  // Text and booleans ignore item formats.
  EXPECT_EQ(TextFormat::Format("{0:0.00}/{1:X}", "text", true), "text/True");
}

TEST(TextFormatTest, BadFormatStringsAreErrors) {
  const char* formats[] = {"{0",    "{",    "}",       "a}b",    "{a}",  "{}",          "{1}",
                           "{0,x}", "{0,}", "{0:0;0}", "{0:0{}", "{-1}", "{0,1000000}", "{99999999}"};
  for (const char* format : formats) {
    // With the single argument 5, {1} is well formed but out of range.
    const Result<std::string> text = TextFormat::FormatChecked(format, 5);
    EXPECT_FALSE(text.Ok()) << format;
  }
  const Result<std::string> outOfRange = TextFormat::FormatChecked("{0} {2}", 1, 2);
  ASSERT_FALSE(outOfRange.Ok());
  EXPECT_NE(outOfRange.ErrorMessage().find("argument 2 requested but 2 given"), std::string::npos);
}

TEST(TextFormatTest, ConvenienceFormReturnsTheFormatAndLogsOnError) {
  LogCapture capture;
  EXPECT_EQ(TextFormat::Format("Score {0:0;0}", 10), "Score {0:0;0}");
  EXPECT_TRUE(capture.Contains("sections", LogLevel::kWarning));
  capture.Clear();
  EXPECT_EQ(TextFormat::Format("Score {0}", 10), "Score 10");
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(TextFormatTest, UsesTheGivenCulture) {
  NumberFormatInfo info;
  info.decimalSeparator = ",";
  const CultureInfo culture("comma", info);
  EXPECT_EQ(*TextFormat::FormatWith(culture, "{0} / {1:0.00}", 1.5f, 2.25), "1,5 / 2,25");
  // FormatWith left the default culture as it was.
  EXPECT_EQ(TextFormat::Format("{0}", 1.5f), "1.5");
}

}  // namespace
}  // namespace engine
