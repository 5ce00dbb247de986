/*
 * Checks how the result screens turn formats and judgement lines into shown text. The format tests
 * load a small translation table and choose French before formatting, since the choice decides
 * which entry is used. The column test needs no scene or table, because the split works on the
 * line alone.
 */
#include "game/results/result_text.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/results/vantor_game_result.h"
#include "tests/game/ui/popups/popup_fixture.h"

namespace tapline::testing {
namespace {

// Translations of the result screens' formats are outside data: one that does not format falls back to the
// English text, logged.
class ResultTextFormats : public PopupTest {};

TEST_F(ResultTextFormats, ABrokenTranslationIsLoggedAndTheEnglishShows) {
  // The first French text asks for argument {3} while only 0 and 1 are passed, so it cannot be
  // formatted. The second is sound. The third holds a lone brace, which would fail if it were read
  // as a format.
  UseTable(R"({
    "\nScore:{0} - <color=#FBEF73>High score: {1}</color>": {"fr": "\nScore : {0} - Record : {3}"},
    "\n<color=#4BCEFF>Top {0}% player</color>": {"fr": "\n<color=#4BCEFF>Top {0} % des joueurs</color>"},
    "VICTORY": {"fr": "VICTOIRE {"}
  })");
  Choose("fr");
  engine::LogCapture log;
  EXPECT_EQ(ResultText::Format("\nScore:{0} - <color=#FBEF73>High score: {1}</color>", "1,500", "2,000"),
            "\nScore:1,500 - <color=#FBEF73>High score: 2,000</color>");
  EXPECT_TRUE(log.Contains("does not format", engine::LogLevel::kError));
  EXPECT_EQ(ResultText::Format("\n<color=#4BCEFF>Top {0}% player</color>", 4),
            "\n<color=#4BCEFF>Top 4 % des joueurs</color>");
  EXPECT_EQ(ResultText::Format("<color=#FBEF73>{0}</color>", ResultText::Translate("VICTORY")),
            "<color=#FBEF73>VICTOIRE {</color>")
      << "a translated argument is text, not a format";
}

// The result screen puts each judgement line's name and value in two columns.
TEST(JudgementColumns, ALineSplitsAtItsFirstRunOfBlanksKeepingItsColour) {
  struct Row {
    const char* line;
    const char* name;
    const char* value;
  };
  // A single blank stays in the name and two or more divide it, so "TOTAL NOTES  131" splits only
  // before 131. Blanks at the end are dropped, and a colour tag is closed and opened again so that
  // both halves keep it.
  const Row rows[] = {
      {"TOTAL NOTES  131", "TOTAL NOTES", "131"},
      {"<color=#53A562>SUPER!            120</color> ", "<color=#53A562>SUPER!</color>",
       "<color=#53A562>120</color>"},
      {"ACCURACY:    95% ", "ACCURACY:", "95%"},
      {"RATING:         ", "RATING:", ""},
      {"<color=#4BCEFF>Top 4% player</color>", "<color=#4BCEFF>Top 4% player</color>", ""},
      {"PRACTICE MODE", "PRACTICE MODE", ""},
      {"", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    const auto [name, value] = VantorGameResult::SplitJudgementLine(row.line);
    EXPECT_EQ(name, row.name);
    EXPECT_EQ(value, row.value);
  }
}

}  // namespace
}  // namespace tapline::testing
