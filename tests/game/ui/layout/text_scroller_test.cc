/*
 * Runs a text scroller frame by frame and compares its label's x position with figures worked out
 * from screen width, text width and speed. The fixture's builder leaves the newest label in a
 * shared pointer that the position reader uses, so a scroller has to be built before a position is
 * read. One that starts by itself needs a frame before its first pass moves.
 */
#include "game/ui/layout/text_scroller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// A 200-unit box on a 300-pixel-wide screen; the scroller is set up before its object wakes.
class TextScrollerTest : public engine::testing::WorldTest {
 protected:
  TextScrollerTest() { engine::Screen::SetResolution(300, 480); }
  ~TextScrollerTest() override { engine::Screen::Reset(); }

  TextScroller* Scroller(const std::string& shown, bool autoStart = true, int copies = 1) {
    engine::GameObject* canvas = engine::CreateUiObject("canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::CreateUiObject("name", canvas->GetTransform());
    go->SetActive(false);
    go->GetComponent<engine::RectTransform>()->SetSizeDelta({200, 50});
    text = go->AddComponent<engine::UiText>();
    text->SetText(shown);
    auto* scroller = go->AddComponent<TextScroller>();
    scroller->uiText = text;
    scroller->auToStart = autoStart;
    scroller->numberTextDupplicate = copies;
    // Set before waking, so x = 7 is the resting place a stopped scroller is later compared with.
    go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({7, 3});
    go->SetActive(true);
    return scroller;
  }
  float X() const {
    return text->GetGameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
  }
  // Adding 0.5 rounds to the nearest frame: at 60 frames a second, half a second is 30 steps even
  // if the division lands just under 30.
  void Seconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  engine::UiText* text = nullptr;
};

TEST_F(TextScrollerTest, APassCrossesTheScreenInItsDistanceOverSpeedTimes200Seconds) {
  for (float speed : {1.0f, 2.0f}) {
    TextScroller* scroller = Scroller("A long track name that overflows its box");
    scroller->speed = speed;
    Step();  // start: the first pass
    const float w = text->PreferredWidth();
    ASSERT_GT(w, 0);
    const float perFrame = speed * 200 / 60;
    EXPECT_NEAR(X(), -w + perFrame, 0.01f) << "one frame into the pass";
    const double duration = (300 + w) / speed / 200;
    Seconds(duration / 2);
    // One frame of the pass had already run, hence the extra perFrame; the tolerance absorbs
    // rounding to whole frames.
    EXPECT_NEAR(X(), -w + (300 + w) / 2 + perFrame, perFrame) << "linear, speed " << speed;
    // The extra 0.05 s is three frames past the end, where a pass that did not restart would leave
    // x near 300.
    Seconds(duration / 2 + 0.05);
    EXPECT_LT(X(), 0) << "the next pass started over at the left";
    engine::Tweens::KillAll();
  }
}

TEST_F(TextScrollerTest, RightToLeftStartsOffsetFurtherAndCopiesStayTwo) {
  TextScroller* scroller = Scroller("Mira", true, 2);
  scroller->moveRight = false;
  scroller->offsetX = 50;
  Step();
  // The start is 300 + 50 = 350, and one frame at 200 units a second takes off 3.33.
  EXPECT_NEAR(X(), 350 - 200.0f / 60, 0.01f);
  EXPECT_EQ(text->Text(), "Mira Mira");
  Seconds((350 + text->PreferredWidth()) / 200 * 3 + 0.1);  // three passes on their own
  EXPECT_EQ(text->Text(), "Mira Mira");
  text->SetText("Orin");
  // Copies are made from whatever the label holds: the first call turns one Orin into two, the
  // second turns those two into four.
  scroller->OnTextChange();
  scroller->OnTextChange();
  EXPECT_EQ(text->Text(), "Orin Orin Orin Orin") << "each change from outside builds the copies anew";
  EXPECT_EQ(engine::Tweens::ActiveCount(), 1) << "one pass runs";
  EXPECT_EQ(X(), 350) << "started from the beginning";
}

TEST_F(TextScrollerTest, AFittingNameIsPutBackAndStaysStill) {
  TextScroller* scroller = Scroller("Vex", false);
  Step();
  scroller->Init();
  scroller->Stop();
  EXPECT_FALSE(scroller->IsOverflow());
  EXPECT_EQ(X(), 7);
  Seconds(1);
  EXPECT_EQ(X(), 7);
  text->SetText("Lumi and the very long name of a song that never fits");
  EXPECT_TRUE(scroller->IsOverflow());
  scroller->OnTextChange();
  Seconds(0.5);
  EXPECT_NE(X(), 7);
  scroller->Stop();
  EXPECT_EQ(X(), 7) << "back where Init found it";
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace tapline
