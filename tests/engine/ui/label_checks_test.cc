/*
 * Runs the label check on one label at a time and compares the first problem it reports with what
 * the case expects. Each case builds a label with its own text, box, wrapping and best-fit
 * setting, steps a frame, collects the problems of the whole canvas and removes the label again.
 */
#include "tests/support/label_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// The label check on single labels: what it reports of a text drawn only in part.
class LabelChecksTest : public testing::UiTest {
 protected:
  UiText* MakeText(const std::string& text, Vector2 size, bool wrap, bool bestFit) {
    auto* label = MakeRect("Label", Root(), {20, 300}, size)->GetGameObject()->AddComponent<UiText>();
    label->SetText(text);
    label->SetFontSize(40);
    label->SetWrap(wrap);
    label->SetBestFit(bestFit);
    // Best fit may choose sizes from 20 to 40, so its upper end equals the fixed size used by the
    // other cases.
    label->SetMaxSize(40);
    label->SetMinSize(20);
    return label;
  }
  std::vector<std::string> Problems() {
    // The frame has to run first so that the check sees the new label laid out.
    Step();
    return testing::LabelProblems(*canvas_->GetGameObject());
  }
};

TEST_F(LabelChecksTest, ATextCutByItsBoxIsReportedAndOneThatFitsIsNot) {
  // At size 40 "Two words" breaks into two lines in a box 150 wide: a height of 60 shows one of
  // them, 110 shows both.
  const struct {
    const char* name;
    const char* text;
    Vector2 size;
    bool wrap, bestFit;
    const char* problem;  // a part of the first line expected, or null for none
  } kCases[] = {
      {"one line that fits", "Two words", {360, 60}, true, false, nullptr},
      {"two lines where one shows", "Two words", {150, 60}, true, false, "takes 2 lines"},
      {"two lines where two show", "Two words", {150, 110}, true, false, nullptr},
      {"a word wider than the box", "Unbreakable", {120, 60}, true, false, "wider than its box"},
      {"a best fit that fits when shrunk", "Two words", {130, 30}, false, true, nullptr},
      {"a best fit still too wide at its least size",
       "Two words and more",
       {130, 30},
       false,
       true,
       "wider than its box"},
      {"a wrapped best fit that needs more lines than fit at its least size",
       "Many words that wrap again and again",
       {130, 30},
       true,
       true,
       "lines where its box"},
  };
  for (const auto& entry : kCases) {
    SCOPED_TRACE(entry.name);
    UiText* label = MakeText(entry.text, entry.size, entry.wrap, entry.bestFit);
    const std::vector<std::string> problems = Problems();
    if (!entry.problem) {
      // The streamed message is evaluated only when the expectation fails, so front() is not
      // called on an empty list.
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      // This must be an ASSERT, since the next line reads problems[0].
      ASSERT_FALSE(problems.empty());
      EXPECT_NE(problems[0].find(entry.problem), std::string::npos) << problems[0];
    }
    // The check walks the whole canvas, so a label left behind would add its problems to the next
    // case.
    world_->DestroyImmediate(label->GetGameObject());
  }
}

}  // namespace
}  // namespace engine
