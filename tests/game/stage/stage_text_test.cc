/*
 * Exercises StageText, which splits a string at colons into numbered fields and reads each as an
 * ease, a number or a three-part vector. Number, Vector and EaseNamed answer bad input with an
 * empty optional, while NumberOr gives a fallback value. Numbers reads a run of required fields
 * from the front and, when one fails, returns nothing and logs an error that carries the caller's
 * label.
 */
#include "game/stage/stage_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace tapline {
namespace {

using engine::Ease;

// Spaces around a name are dropped but its case must match, so " OutQuad " is found and "outquad"
// is not. Whole numbers 1 to 35 are accepted, which leaves out 0, 36 and -1, and "6.0" fails
// because it isn't written as an integer.
TEST(StageTextTest, EasesGoByExactNameOrByTheStageDatasNumbers) {
  const struct {
    const char* text;
    std::optional<Ease> ease;
  } rows[] = {{"Linear", Ease::Linear},
              {"OutQuad", Ease::OutQuad},
              {" OutQuad ", Ease::OutQuad},
              {"outquad", std::nullopt},
              {"OUTQUAD", std::nullopt},
              {"", std::nullopt},
              {"Unset", std::nullopt},
              {"1", Ease::Linear},
              {"6", Ease::OutQuad},
              {"22", Ease::InOutCirc},
              {"23", Ease::InElastic},
              {"25", Ease::InOutElastic},
              {"26", Ease::InBack},
              {"28", Ease::InOutBack},
              {"29", Ease::InBounce},
              {"35", Ease::InOutFlash},
              {"0", std::nullopt},
              {"36", std::nullopt},
              {"-1", std::nullopt},
              {"6.0", std::nullopt},
              {"InElastic", Ease::InElastic},
              {"InOutFlash", Ease::InOutFlash}};
  for (const auto& row : rows) EXPECT_EQ(StageText::EaseNamed(row.text), row.ease) << '"' << row.text << '"';
}

// A comma counts as a group separator, not a decimal point, so "0,5" reads as 5. "1e40" is refused
// because it is beyond the range of a float.
TEST(StageTextTest, StrictFieldsAreFiniteInvariantNumbersAndLenientOnesFallBack) {
  const struct {
    const char* text;
    std::optional<float> number;
  } rows[] = {{"1.5", 1.5f},           {" -2 ", -2.0f},       {"1e1", 10.0f},
              {"0,5", 5.0f},           {"", std::nullopt},    {"x", std::nullopt},
              {"1.5.2", std::nullopt}, {"NaN", std::nullopt}, {"Infinity", std::nullopt},
              {"1e40", std::nullopt}};
  for (const auto& row : rows) {
    const StageText text(row.text);
    EXPECT_EQ(text.Number(0), row.number) << '"' << row.text << '"';
    EXPECT_EQ(text.NumberOr(0, 7), row.number.value_or(7)) << '"' << row.text << '"';
  }
  const StageText text("1:2");
  EXPECT_EQ(text.Count(), 2u);
  EXPECT_EQ(text.Number(2), std::nullopt) << "past the last field";
  EXPECT_EQ(text.Field(5), "");
}

TEST(StageTextTest, ARequiredFieldThatIsMissingOrBadIsLoggedAndGivesNothing) {
  engine::LogCapture log;
  EXPECT_EQ(StageText("1.5:2").Numbers("Op", 2), (std::vector<float>{1.5f, 2}));
  EXPECT_EQ(StageText("1.5:2:junk").Numbers("Op", 2), (std::vector<float>{1.5f, 2})) << "later fields unread";
  EXPECT_TRUE(log.Lines().empty());
  // Each string lacks a good first or second number. Even ":", where both fields are empty, leaves
  // one log line, so reading stops at the first failure.
  for (const char* bad : {"1.5", "1.5:", "a:2", ":", ""}) {
    log.Clear();
    EXPECT_EQ(StageText(bad).Numbers("Op", 2), std::nullopt) << bad;
    ASSERT_EQ(log.Lines().size(), 1u) << bad;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::kError);
    EXPECT_TRUE(log.Contains("Op: ")) << log.Lines()[0].message;
  }
}

// Parts are split at commas within a field and may have spaces around them. Field 2 has two parts,
// field 3 has no numbers, and index 4 is past the end; all three give nothing.
TEST(StageTextTest, CornersNeedThreeNumbers) {
  const StageText text("0,0,0:1, 2 ,3,9:1,2:a,b,c");
  EXPECT_EQ(text.Vector(0), engine::Vector3(0, 0, 0));
  EXPECT_EQ(text.Vector(1), engine::Vector3(1, 2, 3)) << "a fourth part is not read";
  EXPECT_EQ(text.Vector(2), std::nullopt);
  EXPECT_EQ(text.Vector(3), std::nullopt);
  EXPECT_EQ(text.Vector(4), std::nullopt);
}

}  // namespace
}  // namespace tapline
