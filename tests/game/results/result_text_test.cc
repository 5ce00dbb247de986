#include "game/results/result_text.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/ui/popups/popup_fixture.h"

namespace tapline::testing {
namespace {

// Translations of the result screens' formats are outside data: one that does not format falls back to the
// English text, logged.
class ResultTextFormats : public PopupTest {};

TEST_F(ResultTextFormats, ABrokenTranslationIsLoggedAndTheEnglishShows) {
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

}  // namespace
}  // namespace tapline::testing
