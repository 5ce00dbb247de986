// The drag screen of the custom tap line: the band the preview may take, the stored height and the
// choice it selects.
#include "game/menus/home/adjust_tap_area_position_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_config.h"
#include "game/menus/home/setting_controller.h"
#include "game/scenes/settings_content.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

// Drives the drag screen through a composed settings panel, with a simulated mouse for the preview
// and PlayerPrefs for what is stored. The fixture starts with empty preferences and a 1080x1920
// screen, and tests reach the controller through Open, then move the preview by HoldAt and Release
// or by setting its position directly. Holds check which heights the preview accepts, and closings
// check what SettingController reads back afterwards.
class AdjustTapAreaTest : public testing::SceneSwitchTest {
 protected:
  AdjustTapAreaTest() {
    PlayerPrefs::DeleteAll();
    engine::Screen::SetResolution(1080, 1920);
    world_->BeginComposition();
    settings_ = ComposeSettingsPanel().settings;
    world_->EndComposition();
    settings_->GetGameObject()->SetActive(true);
    Step();
  }
  // Input and preferences outlive the fixture, so both are cleared here: the banner test, for one,
  // ends with the button still held.
  ~AdjustTapAreaTest() override {
    engine::Input::Reset();
    PlayerPrefs::DeleteAll();
  }

  AdjustTapAreaPositionController* Open() {
    settings_->OnShowCustomTapAreaPositionScreen();
    return settings_->adjustTapAreaScreen.Get();
  }
  float PreviewY() const { return settings_->adjustTapAreaScreen->tapArea->AnchoredPosition().y; }
  // Holds the left button at height y for a frame.
  void HoldAt(float y) {
    engine::Input::State().PushMouseMove({100, y});
    // The press is pushed only when the button is up, so successive holds form one drag; a new
    // touch needs Release first.
    if (!engine::Input::GetMouseButton(0)) engine::Input::State().PushMouseButtonDown(0);
    Step();
  }
  void Release() {
    engine::Input::State().PushMouseButtonUp(0);
    Step();
  }

  SettingController* settings_ = nullptr;
};

TEST_F(AdjustTapAreaTest, ThePreviewFollowsTheFingerWithinTheBandOnly) {
  AdjustTapAreaPositionController* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->settingController.Get(), settings_);
  EXPECT_FLOAT_EQ(PreviewY(), 300) << "nothing stored yet";
  EXPECT_FLOAT_EQ(screen->tapArea->AnchoredPosition().x, 540);

  struct Hold {
    float y, expected;
  };
  // The order matters, as a height outside the band is ignored and not clamped: 900 and then 100
  // both leave the preview at the earlier 810, where clamping would turn 100 into 125.
  for (const Hold& hold :
       {Hold{125, 125}, Hold{810, 810}, Hold{900, 810}, Hold{100, 810}, Hold{400.5f, 400.5f}}) {
    HoldAt(hold.y);
    EXPECT_FLOAT_EQ(PreviewY(), hold.expected) << hold.y;
  }
  Release();
  HoldAt(700);
  EXPECT_FLOAT_EQ(PreviewY(), 700) << "a new touch jumps there";
  Release();

  screen->bannerHeight = 150;
  // The lower bound is the banner height plus 125, here 150 + 125 = 275. So 274 leaves the preview
  // at the 700 of the previous touch, and 275 is taken.
  for (const Hold& hold : {Hold{274, 700}, Hold{275, 275}}) {
    HoldAt(hold.y);
    EXPECT_FLOAT_EQ(PreviewY(), hold.expected) << hold.y;
  }
  Release();
  screen->UpdateBannerHeight();
  EXPECT_FLOAT_EQ(screen->bannerHeight, 0) << "no banner shows";
}

TEST_F(AdjustTapAreaTest, TheLowerBoundFollowsTheBannerWhileTheScreenIsOpen) {
  ads_->SetFill(true);
  AdsManager* ads = AdsManager::Instance();
  ads->showBannerView(false);
  Step(2);
  ASSERT_TRUE(ads->IsBannerDisplayed());
  const float banner = static_cast<float>(ads->GetBannerHeight());
  // Without a banner height above 0, the hold at banner + 124 would fall under the plain bound of
  // 125 too and the last check could not pass.
  ASSERT_GT(banner, 0);
  AdjustTapAreaPositionController* screen = Open();
  EXPECT_FLOAT_EQ(screen->bannerHeight, banner);
  HoldAt(banner + 124);
  EXPECT_FLOAT_EQ(PreviewY(), 300) << "under the banner's bound";
  Release();
  ads->hideBannerView(true);
  Step(2);
  EXPECT_FLOAT_EQ(screen->bannerHeight, 0) << "the bound falls back to 125";
  HoldAt(banner + 124);
  EXPECT_FLOAT_EQ(PreviewY(), banner + 124);
}

TEST_F(AdjustTapAreaTest, ClosingStoresTheTruncatedHeightAsTheCustomChoice) {
  AdjustTapAreaPositionController* screen = Open();
  // The fraction tells truncation from rounding: 412.7 must be stored as 412, not 413.
  screen->tapArea->SetAnchoredPosition({540, 412.7f});
  screen->OnClickApply();
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(SettingController::CustomTapAreaPosition(), 412);
  EXPECT_EQ(SettingController::TapAreaPositionSetting(), 3);
  EXPECT_EQ(settings_->txtTapAreaPositionSetting->Text(), "412");

  EXPECT_EQ(Open(), screen) << "made once, shown again";
  EXPECT_FLOAT_EQ(PreviewY(), 412) << "from the stored height";
  screen->tapArea->SetAnchoredPosition({540, 600});
  // Hiding the object without OnClickApply shows that the storing hangs on the closing itself, not
  // on the button.
  screen->GetGameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(SettingController::CustomTapAreaPosition(), 600) << "any closing stores";
  EXPECT_EQ(settings_->tapAreaPositionOptions.size(), 4u);
}

TEST_F(AdjustTapAreaTest, WithTheCustomLineSwitchedOffEveryOpeningStartsLowAndStillSelectsCustom) {
  testing::ConfigOverride off(GameConfig::CUSTOM_TAP_AREA_POSITION_ENABLE, 0);
  // A stored height other than the starting 300 shows that it is ignored on opening; applying then
  // overwrites the 700 with 300.
  PlayerPrefs::SetFloat("custom_tap_area_position2", 700);
  AdjustTapAreaPositionController* screen = Open();
  EXPECT_FLOAT_EQ(PreviewY(), 300);
  screen->OnClickApply();
  EXPECT_EQ(SettingController::TapAreaPositionSetting(), 3);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("custom_tap_area_position2"), 300);
  EXPECT_FLOAT_EQ(SettingController::TapAreaPosition(), GameConfig::LINE_POS_Y_LOW)
      << "custom without a height";
}

}  // namespace
}  // namespace tapline
