/*
 * Checks the conversion between enum values and their names, through a name table specialized for
 * a test enum and through a raw entry table.
 */
#include "engine/core/enum_names.h"

#include <gtest/gtest.h>

namespace engine {
namespace {
// Secret stays out of the name table, and its 7 differs from its position, 3, so the expected "7"
// must come from the value.
enum class Difficulty { Easy, Normal, Hard, Secret = 7 };
}  // namespace
}  // namespace engine

// The specialization has to come before the first use that would instantiate it, hence its place
// ahead of the tests.
template <>
struct engine::EnumNames<engine::Difficulty> {
  static constexpr engine::EnumName<engine::Difficulty> kNames[] = {{engine::Difficulty::Easy, "Easy"},
                                                                    {engine::Difficulty::Normal, "Normal"},
                                                                    {engine::Difficulty::Hard, "Hard"}};
};

namespace engine {
namespace {

TEST(EnumNamesTest, NamesRoundTripAndUnlistedValuesKeepTheirNumber) {
  for (Difficulty value : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard})
    EXPECT_EQ(EnumFromName(EnumToName(value), Difficulty::Easy), value);
  EXPECT_EQ(EnumToName(Difficulty::Hard), "Hard");
  EXPECT_EQ(EnumToName(Difficulty::Secret), "7");
}

TEST(EnumNamesTest, ParsingFallsBackForUnknownText) {
  struct Case {
    const char* text;
    bool ignoreCase;
    Difficulty expected;
  };
  // Normal is the fallback and no text here spells it, so expecting Normal means no match. "Hard "
  // shows that trailing spaces are not trimmed.
  const Case cases[] = {
      {"Hard", true, Difficulty::Hard},    {"hARD", true, Difficulty::Hard},
      {"hard", false, Difficulty::Normal}, {"Impossible", true, Difficulty::Normal},
      {"", true, Difficulty::Normal},      {"Hard ", true, Difficulty::Normal},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EnumFromName(c.text, Difficulty::Normal, c.ignoreCase), c.expected) << '"' << c.text << '"';
  EXPECT_FALSE(TryEnumFromName<Difficulty>("Impossible").has_value());
}

TEST(EnumNamesTest, ExactMatchWinsOverCaseFolding) {
  const EnumEntry table[] = {{1, "mode"}, {2, "Mode"}};
  // "Mode" folds onto entry 1 first, yet its exact spelling picks 2. "MODE" has no exact entry, so
  // the first folded one, 1, wins.
  EXPECT_EQ(FindEnumValue(table, "Mode", true), 2);
  EXPECT_EQ(FindEnumValue(table, "MODE", true), 1);
  EXPECT_EQ(FindEnumValue(table, "MODE", false), std::nullopt);
}

}  // namespace
}  // namespace engine
