// The settings panel and the back key as a player uses them from a fresh install.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/menus/home/setting_controller.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

class SettingsTapTest : public MenuTapTest {
 protected:
  SettingController* OpenSettingsOnHome() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    EXPECT_TRUE(Tap("BtnSettings"));
    Step();
    return engine::FindObjectOfType<SettingController>();
  }
  // The control at `path` of the settings' scrolling rows, scrolled into view.
  engine::GameObject* Control(SettingController& settings, const std::string& path) {
    engine::Transform* control = settings.GetTransform()->Find("Scroll/Content/" + path);
    if (!control) {
      ADD_FAILURE() << "no " << path;
      return nullptr;
    }
    EXPECT_TRUE(engine::testing::ScrollIntoView(*world_, *control->GetGameObject(),
                                                *settings.GetTransform()->Find("Scroll")->GetGameObject()));
    return control->GetGameObject();
  }
  void PressBack() {
    engine::Input::State().PushKeyDown(engine::KeyCode::Escape);
    Step();
    engine::Input::State().PushKeyUp(engine::KeyCode::Escape);
    Step();
  }
};

// Home starts without the panel, which its first opening makes; closed and opened again it is the same one.
TEST_F(SettingsTapTest, ThePanelIsMadeOnItsFirstOpeningOnly) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  EXPECT_EQ(engine::FindObjectOfType<SettingController>(true), nullptr);
  ASSERT_TRUE(Tap("BtnSettings"));
  Step();
  SettingController* settings = engine::FindObjectOfType<SettingController>();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(Tap("BtnClose"));
  Step();
  EXPECT_FALSE(settings->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(Tap("BtnSettings"));
  Step();
  EXPECT_EQ(engine::FindObjectsOfType<SettingController>(true).size(), 1u);
  EXPECT_TRUE(settings->GetGameObject()->ActiveSelf());
}

// A display that reports no modes (the headless run, a fresh window) still gets a real rate, and the rate
// chosen is the one the frame loop is held to.
TEST_F(SettingsTapTest, TheFrameRateRowShowsARealRateAndTheChoiceSetsTheLoopsRate) {
  SettingController* settings = OpenSettingsOnHome();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->txtFPSSetting->Text(), "60");
  EXPECT_EQ(engine::Screen::TargetFrameRate(), 60) << "applied at start";
  ASSERT_TRUE(Tap(Control(*settings, "RowOnIncreaseFPS/BtnPrevious")));
  EXPECT_EQ(settings->txtFPSSetting->Text(), "30");
  EXPECT_EQ(engine::Screen::TargetFrameRate(), 30);

  // A display reporting a fast mode offers it.
  engine::Screen::SetResolutions({{540, 960, 60}, {540, 960, 120}});
  settings->GetGameObject()->SetActive(false);
  Open(SceneController::SCENE_HOME);
  Step(3);
  ASSERT_TRUE(Tap("BtnSettings"));
  Step();
  settings = engine::FindObjectOfType<SettingController>();
  EXPECT_EQ(settings->fpsOptions, (std::vector<int>{30, 60, 120}));
  ASSERT_TRUE(Tap(Control(*settings, "RowOnIncreaseFPS/BtnPrevious")));
  EXPECT_EQ(settings->txtFPSSetting->Text(), "120");
  EXPECT_EQ(engine::Screen::TargetFrameRate(), 120);
}

// The back key closes the top popup, else goes back one screen; on Home with nothing open it asks to quit.
TEST_F(SettingsTapTest, TheBackKeyClosesThePopupThenGoesBackThenAsksToQuitOnHome) {
  SettingController* settings = OpenSettingsOnHome();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(settings->GetGameObject()->ActiveInHierarchy());
  PressBack();
  EXPECT_FALSE(settings->GetGameObject()->ActiveInHierarchy()) << "the settings popup closed";
  EXPECT_FALSE(Reachable("ExitPanel")) << "nothing else at once";

  PressBack();
  ASSERT_TRUE(Reachable("BtnNo")) << "Home asks to quit";
  PressBack();
  EXPECT_EQ(engine::GameObject::Find("ExitPanel"), nullptr) << "the back key answers no";
  EXPECT_TRUE(Reachable("BtnStart"));

  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnFreePlay"));
  Step(2);
  engine::Ref<ModeSelectController> before = ModeSelectController::ins;
  PressBack();
  StepUntilNewModeSelect(before);
  EXPECT_TRUE(Reachable("BtnFreePlay")) << "back from free play to the modes";
  PressBack();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_HOME, 240), 0) << "back from the modes to Home";
}

// A stored language the game does not have reads as English; the settings read it every frame, and the log
// says so once.
TEST_F(SettingsTapTest, AStoredLanguageOutsideTheListIsEnglishAndWarnedOfOnce) {
  engine::PlayerPrefs::SetInt("CurrentLanguage", 4711);
  engine::LogCapture log;
  SettingController* settings = OpenSettingsOnHome();
  ASSERT_NE(settings, nullptr);
  Step(60);
  EXPECT_EQ(settings->txtLanguageSetting->Text(), "English");
  size_t warnings = 0;
  for (const engine::LogCapture::Line& line : log.Lines())
    warnings += line.message.find("CurrentLanguage 4711 is no language") != std::string::npos;
  EXPECT_EQ(warnings, 1u);
}

}  // namespace
}  // namespace tapline::testing
