/*
 * Checks the Tap helper, which presses a widget given by object or by path and returns an
 * AssertionResult that says why a press could not reach it. The fixture's buttons add to one
 * shared click counter, so a test reads the counter to learn whether a press went through the
 * input system, and searches the result's message for the reason when it did not. Refusals are set
 * up by changing a button's place, its parents, its state or what lies over it.
 */
#include "tests/support/tap.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class TapHelperTest : public UiTest {
 protected:
  // The image gives the button something for a pointer to hit. Buttons made here add to the same
  // count, so clicks_ is a running total over a test, not a count per button.
  Button* MakeButton(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    auto* button = MakeImage(name, parent, at, size)->GetGameObject()->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks_; });
    return button;
  }
  static std::string Message(const ::testing::AssertionResult& result) { return result.message(); }

  int clicks_ = 0;
};

TEST_F(TapHelperTest, AReachableButtonIsPressedThroughTheInputSystem) {
  Button* button = MakeButton("Play", Root(), {100, 100}, {80, 40});
  // The visible centre of a button half off the right edge is inside the screen.
  Button* edge = MakeButton("Edge", Root(), {360, 300}, {80, 40});
  // The namespace has to be spelled out: inside a UiTest a bare Tap finds the member that takes a
  // screen point, which hides this function.
  EXPECT_TRUE(engine::testing::Tap(*world_, button->GetGameObject()));
  EXPECT_EQ(clicks_, 1);
  EXPECT_TRUE(engine::testing::Tap(*world_, "Canvas/Edge"));
  EXPECT_EQ(clicks_, 2);
  // The button spans x 360 to 440 on a screen 400 wide, so 40 pixels of it remain.
  EXPECT_EQ(VisibleScreenRect(*edge->GetGameObject()), Rect(360, 300, 40, 40));
}

TEST_F(TapHelperTest, ACoveredButtonIsReportedWithWhatCoversIt) {
  Button* button = MakeButton("BtnBack", Root(), {100, 100}, {80, 40});
  MakeImage("Blocker", Root(), {0, 0}, {400, 400});
  const ::testing::AssertionResult tap = engine::testing::Tap(*world_, button->GetGameObject());
  EXPECT_FALSE(tap);
  EXPECT_NE(Message(tap).find("Canvas/BtnBack is covered"), std::string::npos) << Message(tap);
  EXPECT_NE(Message(tap).find("hits Canvas/Blocker"), std::string::npos) << Message(tap);
  EXPECT_EQ(clicks_, 0) << "nothing was sent";
}

TEST_F(TapHelperTest, AClippedButtonIsReportedWithTheMaskThatHidesIt) {
  RectTransform* viewport = MakeRect("Viewport", Root(), {0, 0}, {400, 200});
  viewport->GetGameObject()->AddComponent<RectMask2D>();
  // Spans y 300 to 340 while the viewport ends at 200, so no part is left to press; HalfRow below,
  // at 180 to 220, keeps its lower 20 pixels.
  Button* below = MakeButton("RowPlay", viewport->GetTransform(), {100, 300}, {80, 40});
  const ::testing::AssertionResult tap = engine::testing::Tap(*world_, below->GetGameObject());
  EXPECT_FALSE(tap);
  EXPECT_NE(Message(tap).find("Canvas/Viewport/RowPlay is clipped away by Canvas/Viewport"),
            std::string::npos)
      << Message(tap);
  // Half in view, the visible half is tapped.
  Button* half = MakeButton("HalfRow", viewport->GetTransform(), {100, 180}, {80, 40});
  EXPECT_TRUE(engine::testing::Tap(*world_, half->GetGameObject()));
  EXPECT_EQ(clicks_, 1);
}

TEST_F(TapHelperTest, HiddenDeadAndOffScreenButtonsFailWithTheirReason) {
  Button* offScreen = MakeButton("Far", Root(), {500, 100}, {80, 40});
  EXPECT_NE(
      Message(engine::testing::Tap(*world_, offScreen->GetGameObject())).find("Canvas/Far is off screen"),
      std::string::npos);

  RectTransform* panel = MakeRect("Panel", Root(), {0, 400}, {400, 400});
  Button* inPanel = MakeButton("Ok", panel->GetTransform(), {10, 10}, {80, 40});
  panel->GetGameObject()->SetActive(false);
  EXPECT_NE(
      Message(engine::testing::Tap(*world_, inPanel->GetGameObject())).find("inactive (Canvas/Panel is off)"),
      std::string::npos);
  // Switched on again so that the zero alpha is the one reason left to report.
  panel->GetGameObject()->SetActive(true);
  panel->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  EXPECT_NE(Message(engine::testing::Tap(*world_, inPanel->GetGameObject())).find("invisible"),
            std::string::npos);

  // Built by hand because MakeButton would add a listener.
  Button* dead = MakeImage("Dead", Root(), {200, 100}, {80, 40})->GetGameObject()->AddComponent<Button>();
  EXPECT_NE(Message(engine::testing::Tap(*world_, dead->GetGameObject())).find("Canvas/Dead has no listener"),
            std::string::npos);
  Button* off = MakeButton("Off", Root(), {200, 200}, {80, 40});
  off->SetInteractable(false);
  EXPECT_NE(Message(engine::testing::Tap(*world_, off->GetGameObject())).find("not interactable"),
            std::string::npos);
  // A picture on top of the label's own button passes nothing on: the picture takes the touch.
  Button* labelled = MakeButton("Labelled", Root(), {200, 300}, {80, 40});
  MakeImage("Badge", labelled->GetTransform(), {0, 0}, {80, 40})->GetGameObject()->AddComponent<Button>();
  EXPECT_NE(Message(engine::testing::Tap(*world_, labelled->GetGameObject())).find("passes its touch on"),
            std::string::npos);
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(engine::testing::Tap(*world_, "NoSuchObject"));
}

}  // namespace
}  // namespace engine::testing
