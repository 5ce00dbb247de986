/*
 * Checks that colour text parses into channels and that channels are written back as upper-case
 * hex digits, with strict refusal of malformed input.
 */
#include "engine/render/html_color.h"

#include <gtest/gtest.h>

#include "engine/render/color32.h"

namespace engine {
namespace {

// Short forms double each digit, so f80 gives ff, 88, 00 and a final C gives an alpha of 204.
// Without alpha digits the colour is opaque.
TEST(HtmlColorTest, ParsesEveryFormAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<Color32> expected;
  } cases[] = {
      {"#f80", Color32{255, 136, 0, 255}},
      {"#F80C", Color32{255, 136, 0, 204}},
      {"#12ab9F", Color32{0x12, 0xab, 0x9f, 255}},
      {"#12AB9F80", Color32{0x12, 0xab, 0x9f, 0x80}},
      {"#000", Color32{0, 0, 0, 255}},
      {"#ffffffff", Color32{255, 255, 255, 255}},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"f80", std::nullopt},
      {"12ab9f", std::nullopt},
      {"#ff", std::nullopt},
      {"#ff800", std::nullopt},
      {"#ff8000f", std::nullopt},
      {"#ff8000ff0", std::nullopt},
      {"#gg0000", std::nullopt},
      {"# f8000", std::nullopt},
      {"#ff8000 ", std::nullopt},
      {"red", std::nullopt},
      {"#-12", std::nullopt},
  };
  for (const Case& c : cases) {
    auto parsed = ParseHtmlColor(c.text);
    // Stops the test on a mismatch, so the expected value is read only where there is one.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (parsed) {
      EXPECT_EQ(ToColor32(*parsed), *c.expected) << c.text;
    }
  }
}

TEST(HtmlColorTest, WritesUpperCaseAndRoundTrips) {
  // Channels round to the nearest step: 0.5 * 255 = 127.5 gives 80, and 0.25 * 255 = 63.75 gives
  // 40.
  EXPECT_EQ(ToHtmlRgb({1, 0.5f, 0}), "FF8000");
  EXPECT_EQ(ToHtmlRgba({1, 0.5f, 0, 0.25f}), "FF800040");
  // Out-of-range channels clamp instead of wrapping.
  EXPECT_EQ(ToHtmlRgba({2, -1, 0.999f, 1.5f}), "FF00FFFF");
  // The inputs are upper case because the writer's output is compared with them as text.
  for (const char* text : {"#12AB9F80", "#00000000", "#FFFFFFFF", "#7F807F01"})
    EXPECT_EQ("#" + ToHtmlRgba(*ParseHtmlColor(text)), text);
}

}  // namespace
}  // namespace engine
