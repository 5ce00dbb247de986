// The features the remote configuration switches on, met by a player whose game talks to the reference
// server on its own seed: the prize wheel's tile on the mode select, the default character's skill in the
// character list and the ad-accumulate popup before an interstitial, each at 540x960 and 1280x720;
// captured.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/gameplay/hud/skill_item_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/net/remote/remote_config.h"
#include "game/rewards/coins/ad_accumulate_reward_controller.h"
#include "game/rewards/coins/ad_accumulate_reward_popup.h"
#include "game/rewards/gacha/gacha_popup.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "tests/game/net/remote/remote_config_fixture.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/reference_server.h"

namespace tapline::testing {
namespace {

// On the fixture's phone screen of 540x960.
class SeededSwitchesRoadTest : public MenuTapTest {
 protected:
  SeededSwitchesRoadTest() : server_(data_.Path() / "server") { engine::Services::SetDevice(device_); }
  void SetUp() override {
    ASSERT_TRUE(server_.Started()) << server_.Error();
    ASSERT_TRUE(StartWithDeployment(server_.SettingsFile(), deployment_));
  }
  ~SeededSwitchesRoadTest() override { world_.reset(); }

  // Home as a first start opens it, waited on until the served values are in, then its Start.
  void EnterModeSelectWithServedValues() {
    Open(SceneController::SCENE_HOME);
    ASSERT_TRUE(StepUntil([] { return RemoteConfig::ins && RemoteConfig::ins->isLoad; }, 20));
    ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  }
  void Capture(const std::string& name) {
    Step();
    engine::testing::CaptureFrame(*world_, "seeded_switches", name + "_" + ShapeName());
  }
  virtual std::string ShapeName() const { return "9x16"; }
  // The ad-accumulate popup of the screen's shape while it is open, else null.
  static AdAccumulateRewardPopup* OpenPopup() {
    AdAccumulateRewardController* controller = AdAccumulateRewardController::Instance();
    for (AdAccumulateRewardPopup* popup : {controller->portraitPopup.Get(), controller->landscapePopup.Get()})
      if (popup && popup->IsOpen()) return popup;
    return nullptr;
  }

  // Put back after the world: the served values change the configuration.
  GameConfigSnapshot configuration_;
  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  ReferenceServer server_;
  std::optional<ScopedDeployment> deployment_;
  // The seeded house banners' fullscreen overlay would cover Home; their own tests show it.
  ConfigOverride<int> houseBanners_{GameConfig::IS_SHOW_MY_ADS_POPUP, 0};
};

// On a fresh world of each shape.
class SeededSwitchesShapesTest : public SeededSwitchesRoadTest, public ::testing::WithParamInterface<Ratio> {
 protected:
  void SetUp() override {
    UseRatio(GetParam());
    SeededSwitchesRoadTest::SetUp();
  }
  std::string ShapeName() const override { return GetParam().name; }
};

TEST_P(SeededSwitchesShapesTest, TheModeSelectOffersThePrizeWheel) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelectWithServedValues());
  Capture("mode_select");
  ASSERT_TRUE(Reachable("BtnGacha"));
  ASSERT_TRUE(Tap("BtnGacha"));
  Step(5);
  auto* popup = engine::FindObjectOfType<GachaPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->GetGameObject()->ActiveInHierarchy());
  Capture("prize_wheel");
}

TEST_P(SeededSwitchesShapesTest, TheDefaultCharacterShowsItsSkillInTheCharacterList) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelectWithServedValues());
  ASSERT_TRUE(Tap("BtnCustomise"));
  Step(5);
  CharacterResourceCollectionController* list =
      ModeSelectController::ins->selectCharacterViewUI->listDorvins.Get();
  ASSERT_NE(list, nullptr);
  std::vector<SkillItemController*> skills =
      list->skillContainer->container->GetGameObject()->GetComponentsInChildren<SkillItemController>();
  ASSERT_EQ(skills.size(), 1u) << "the character in use is the default one";
  Capture("default_skill");
  ASSERT_TRUE(Tap(skills[0]->GetGameObject()));
  Step(3);
  CommonPopup* popup = CommonPopup::ins();
  ASSERT_TRUE(popup->container->ActiveInHierarchy());
  EXPECT_EQ(popup->titleText->Text(), "Healing");
}

TEST_P(SeededSwitchesShapesTest, AnInterstitialBeforeASongWaitsBehindTheAdAccumulatePopup) {
  ads_->SetFill(true);
  ASSERT_NO_FATAL_FAILURE(EnterModeSelectWithServedValues());
  ASSERT_TRUE(Tap("BtnFreePlay"));
  Step(2);
  StepUntilOverlayGone();
  auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  // A song started from the list asks on the second clock, so its gap since the start passes on the list.
  Step(GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO_2 + 2, 1.0);
  const auto* row = static_cast<const SongUI*>(freePlay->listSongController->scroller->CellAtDataIndex(0));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay"));
  ASSERT_TRUE(StepUntil([] { return OpenPopup() != nullptr; }, 5));
  Capture("ad_accumulate");
  EXPECT_TRUE(ads_->Shown().empty()) << "the ad waits behind the popup";
  // Over the song's loading overlay, so a player can close it.
  ASSERT_TRUE(engine::testing::Tap(*world_, *OpenPopup()->GetGameObject(), "Container/Box/BtnClose"));
  EXPECT_TRUE(StepUntil([&] { return !ads_->Shown().empty(); }, 3)) << "the close lets the ad play";
}

INSTANTIATE_TEST_SUITE_P(Shapes, SeededSwitchesShapesTest,
                         ::testing::Values(Ratio{"9x16", 540, 960}, Ratio{"16x9", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapline::testing
