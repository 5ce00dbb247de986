/*
 * Checks how TextAnimation shows a lyric line: typed letter by letter or set at once, then kept or
 * cleared after a wait. Line builds a UI object with the wanted options, and the tests call Play,
 * advance the time and compare the text. Typing takes 0.05 s per character, and the wait starts
 * when typing ends. A new Play replaces whatever the earlier one still had pending.
 */
#include "game/stage/effects/text_animation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class TextAnimationTest : public engine::testing::WorldTest {
 protected:
  TextAnimation* Line(bool animate, bool autoHide, int hideAfter) {
    engine::GameObject* object = engine::CreateUiObject("Lyric");
    auto* line = object->AddComponent<TextAnimation>();
    line->textUI = object->AddComponent<engine::UiText>();
    line->isPlayAnimation = animate;
    line->autoHideWhenFinish = autoHide;
    line->timeDisplayBeforeHide = hideAfter;
    return line;
  }
  static const std::string& Text(TextAnimation* line) { return line->textUI->Text(); }
  // Converts seconds to the nearest number of frames. Adding 0.5 before the cast keeps a quotient
  // just below a whole number from losing a frame.
  void Seconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
};

const std::string kTwenty = "abcdefghijklmnopqrst";

TEST_F(TextAnimationTest, ALineTypesAtTheFixedPaceAndClearsAfterItsTime) {
  TextAnimation* line = Line(true, true, 3);
  line->Play(kTwenty);
  Seconds(0.5);
  EXPECT_EQ(Text(line), kTwenty.substr(0, 10));
  Seconds(0.5 + kFrame);
  EXPECT_EQ(Text(line), kTwenty) << "typed in 1.0 s";
  Seconds(2.9);
  EXPECT_EQ(Text(line), kTwenty);
  Seconds(0.2);
  EXPECT_EQ(Text(line), "") << "cleared 3 s after typing ended";
  EXPECT_TRUE(line->GetGameObject()->ActiveSelf());
}

TEST_F(TextAnimationTest, WithoutTypingTheTextIsSetAtOnce) {
  struct Row {
    bool autoHide;
    int hideAfter;
    std::string shownThen, shownLater;
  };
  // With auto-hide on and a wait of 0 the text is gone by the time Play returns; with a wait of 1
  // it is cleared within the 1.1 s that pass.
  for (const Row& row : {Row{true, 0, "", ""}, Row{false, 0, "la la", "la la"}, Row{true, 1, "la la", ""}}) {
    TextAnimation* line = Line(false, row.autoHide, row.hideAfter);
    line->Play("la la");
    EXPECT_EQ(Text(line), row.shownThen) << row.autoHide << row.hideAfter;
    Seconds(1.1);
    EXPECT_EQ(Text(line), row.shownLater) << row.autoHide << row.hideAfter;
  }
}

TEST_F(TextAnimationTest, AutoHideOffKeepsTheTypedText) {
  TextAnimation* line = Line(true, false, 0);
  line->Play("hey");
  Seconds(5);
  EXPECT_EQ(Text(line), "hey");
}

TEST_F(TextAnimationTest, APlayBeforeTheWaitEndsStopsTheEarlierClear) {
  TextAnimation* line = Line(false, true, 2);
  line->Play("first");
  Seconds(1.5);
  line->Play("second");
  // Now 2.5 s in: the first line's clear was due at 2 s, while the second's is due at 1.5 + 2 =
  // 3.5 s.
  Seconds(1);
  EXPECT_EQ(Text(line), "second") << "the first wait would have cleared it at 2 s";
  Seconds(1.1);
  EXPECT_EQ(Text(line), "");
}

TEST_F(TextAnimationTest, ANewPlayStopsAnEarlierLineStillTyping) {
  TextAnimation* line = Line(true, false, 0);
  line->Play(kTwenty);
  Seconds(0.2);
  line->Play("hi");
  // By now 1.4 s have passed since the first Play. Its twenty letters would have been complete at
  // 1.0 s, so typing left running would have overwritten the short line.
  Seconds(1.2);
  EXPECT_EQ(Text(line), "hi");
}

TEST_F(TextAnimationTest, ColourTagsLengthenTheTypingButNeverShow) {
  TextAnimation* line = Line(true, false, 0);
  const std::string lyric = "<color=#ff0000>go</color>";  // 25 characters: 1.25 s
  line->Play(lyric);
  // 0.8 s pays for 16 characters: the 15 of the opening tag and the g. The closing tag is already
  // in place, so the markup stays balanced while typing.
  Seconds(0.8);
  EXPECT_EQ(Text(line), "<color=#ff0000>g</color>");
  Seconds(0.45 + kFrame);
  EXPECT_EQ(Text(line), lyric);
  EXPECT_FALSE(engine::Tweens::IsTweening(line->textUI.Get())) << "typing took the tag characters' time too";
}

TEST_F(TextAnimationTest, AnInactiveLineComesBackOnPlay) {
  TextAnimation* line = Line(false, false, 0);
  line->GetGameObject()->SetActive(false);
  // Play both wakes the object and writes the text during the call; no step is needed before the
  // checks.
  line->Play("back");
  EXPECT_TRUE(line->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Text(line), "back");
}

}  // namespace
}  // namespace tapline
