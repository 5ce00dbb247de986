// Home on a phone with a notch: its top buttons sit below the notch and take taps there.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using HomeSafeAreaTest = MenuTapTest;

TEST_F(HomeSafeAreaTest, TheTopButtonsStayClearOfTheNotchAndTakeTaps) {
  // 540 × 960 with 60 pixels of notch on top and 30 of gesture bar below (screen y runs up).
  engine::Screen::SetSafeArea({0, 30, 540, 870});
  Open(SceneController::SCENE_HOME);
  Step(3);
  StepUntilOverlayGone();
  for (const char* name : {"BtnSettings", "BtnLanguage", "BtnStart"}) {
    SCOPED_TRACE(name);
    engine::GameObject* button = engine::GameObject::Find(name);
    ASSERT_NE(button, nullptr);
    const engine::Rect shown = engine::testing::WholeScreenRect(*button);
    EXPECT_LE(shown.y + shown.height, 900.5f) << "below the notch";
    EXPECT_GE(shown.y, 29.5f) << "above the gesture bar";
    EXPECT_TRUE(Reachable(button));
  }
  ASSERT_TRUE(Tap("BtnSettings"));
  Step(2);
  EXPECT_NE(engine::GameObject::Find("SettingsCanvas"), nullptr);
}

// The desktop start builds Home for the default screen and sets its picture size before the first frame.
TEST_F(HomeSafeAreaTest, HomeBuiltBeforeTheScreenIsSizedFillsTheScreenWhole) {
  engine::Screen::SetResolution(720, 1280);
  Open(SceneController::SCENE_HOME);
  engine::Screen::SetResolution(540, 960);
  Step(3);
  StepUntilOverlayGone();
  engine::GameObject* area = engine::GameObject::Find("SafeArea");
  ASSERT_NE(area, nullptr);
  const engine::Rect shown = engine::testing::WholeScreenRect(*area);
  EXPECT_NEAR(shown.x, 0, 0.5f);
  EXPECT_NEAR(shown.width, 540, 0.5f) << "not the old size's share of the screen";
  EXPECT_NEAR(shown.YMax(), 960, 0.5f);
  for (const char* name : {"BtnSettings", "BtnStart"}) EXPECT_TRUE(Reachable(name)) << name;
}

}  // namespace
}  // namespace tapline::testing
