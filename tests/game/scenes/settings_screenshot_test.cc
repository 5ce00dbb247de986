// The settings panel as the player sees it, drawn offscreen at 9:16; the frame is kept in the test's
// temporary folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/menus/home/home_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"

namespace tapline {
namespace {

// Each test starts with no stored preferences on a 360x640 screen; the destructor clears them
// again so that the values a test stores do not reach the next one.
class SettingsScreenshotTest : public testing::SceneSwitchTest {
 protected:
  SettingsScreenshotTest() {
    engine::PlayerPrefs::DeleteAll();
    engine::Screen::SetResolution(360, 640);
  }
  ~SettingsScreenshotTest() override { engine::PlayerPrefs::DeleteAll(); }
};

TEST_F(SettingsScreenshotTest, ThePanelShowsItsBoxesVolumeRateAndTapLineInFrench) {
  // Stored before Home opens, so the panel has to pick the values up itself when it is opened.
  SettingController::SetCurrentLanguage(3);
  SettingController::SetVolumeLevel(7);
  SettingController::SetFPSSetting(60);
  SettingController::SetBgMusicOn(false);
  SettingController::SetDisplayOpNote(false);
  Open(SceneController::SCENE_HOME);
  auto* home = engine::FindObjectOfType<HomeController>();
  // A null home ends the loop at once and fails the assertion below instead of being dereferenced.
  for (int i = 0; i < 600 && home && !home->IsNextSceneLoading(); ++i) Step();
  ASSERT_TRUE(home && home->IsNextSceneLoading());
  Step(60);  // the loading overlay fades out
  engine::GameObject::Find("BtnSettings")->GetComponent<engine::Button>()->onClick.Invoke();
  Step(2);
  auto* settings = engine::FindObjectOfType<SettingController>();
  ASSERT_NE(settings, nullptr);
  engine::Canvas::ForceUpdateCanvases();
  Step();
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "settings", "portrait_9x16");

  EXPECT_EQ(settings->txtFPSSetting->Text(), "60");
  // Neither the tap line nor the delay is set above, so these two are the values shown when
  // nothing is stored, the first in the chosen language.
  EXPECT_EQ(settings->txtTapAreaPositionSetting->Text(), "MOYEN");
  EXPECT_EQ(settings->txtDelayTime->Text(), "0ms");
  // Asserted first so that the loop cannot pass on a short or empty list. Level 7 shows icons 0 to
  // 6 and hides 7 to 9.
  ASSERT_EQ(settings->volumeIcons.size(), 10u);
  for (size_t i = 0; i < settings->volumeIcons.size(); ++i)
    EXPECT_EQ(settings->volumeIcons[i]->ActiveSelf(), i < 7) << i;
  EXPECT_FALSE(settings->settingMusic->isEnable);
  EXPECT_TRUE(settings->settingSFX->isEnable);
  EXPECT_FALSE(settings->settingOpponentNote->isEnable);

  // The three channels add up to at most 765; a grey of 134 (402) counts as lit, one of 133 (399)
  // does not.
  const auto lit = [](const uint8_t* p) { return p[0] + p[1] + p[2] > 400; };
  for (const engine::UiText* label :
       {settings->txtFPSSetting.Get(), settings->txtTapAreaPositionSetting.Get()})
    EXPECT_GT(engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*label->GetGameObject()), lit), 10)
        << label->Text();
  // The selected output is tinted green, the other not.
  const auto green = [](const uint8_t* p) { return p[1] > 120 && p[0] < 80 && p[2] < 80; };
  const auto greenIn = [&](const engine::UiImage* button) {
    return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*button->GetGameObject()), green);
  };
  EXPECT_GT(greenIn(settings->buttonInternalSpeaker.Get()), 200);
  // Measured against the selected button, not a fixed number: 400 green pixels there allow at most
  // 99 here. The check above wants at least 201, which keeps this limit at 50 or more.
  EXPECT_LT(greenIn(settings->buttonHeadphones.Get()), greenIn(settings->buttonInternalSpeaker.Get()) / 4);
}

}  // namespace
}  // namespace tapline
