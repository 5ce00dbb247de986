#pragma once

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/screen_shape.h"
#include "tests/support/tap.h"

namespace tapline::testing {

// The game on its way into free play: no stored values, no remembered list choices, a screen of the
// given size.
class FreePlaySceneTest : public SceneSwitchTest {
 protected:
  FreePlaySceneTest(int width, int height) {
    engine::PlayerPrefs::DeleteAll();
    FreePlayController::listSelections().clear();
    engine::Screen::SetResolution(width, height);
  }
  // From the mode select, by a tap on its Free Play button; null when free play did not open.
  FreePlayController* TapFreePlay() {
    if (!engine::testing::Tap(*world_, "BtnFreePlay")) return nullptr;
    Step(3);
    return engine::FindObjectOfType<FreePlayController>();
  }
};

// The same at each screen shape of the test's parameters.
class ShapedFreePlayTest : public ::testing::WithParamInterface<ScreenShape>, public FreePlaySceneTest {
 protected:
  ShapedFreePlayTest() : FreePlaySceneTest(GetParam().width, GetParam().height) {}
};

}  // namespace tapline::testing
