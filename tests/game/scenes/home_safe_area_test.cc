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

}  // namespace
}  // namespace tapline::testing
