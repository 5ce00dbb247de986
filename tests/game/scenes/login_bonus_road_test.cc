// The daily login bonus from Home on a fresh data folder, as a player meets it: the popup over Home with
// the shipped seven-day coin schedule, drawn offscreen at 9:16 and 16:9; a claim by tapping; a second start
// on the same date, a start a day later and one with the device clock turned back, each a new run that
// reads its preferences from the folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/home/login_bonus_item.h"
#include "game/menus/home/login_bonus_popup.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

using engine::DateTime;
using engine::TimeSpan;

class LoginBonusRoadTest : public testing::MenuTapTest {
 protected:
  LoginBonusRoadTest() {
    PlayerDataStore::IsLoginBonusShown = false;
    GameClock::SetDeviceClock([this] { return device_; });
    engine::Screen::SetResolution(360, 640);
  }
  ~LoginBonusRoadTest() override {
    GameClock::SetDeviceClock(nullptr);
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  }

  // Home opened as a new run of the game starts it, `days` after the first start.
  void StartGameOn(double days) {
    device_ = kStart + TimeSpan::FromDays(days);
    OpenPreferences();
    PlayerDataStore::IsLoginBonusShown = false;
    Open(SceneController::SCENE_HOME);
    Step(3);
  }
  static LoginBonusPopup* Popup() { return engine::FindObjectOfType<LoginBonusPopup>(true); }
  static std::vector<LoginBonusItem*> Cells() {
    std::vector<LoginBonusItem*> cells;
    for (engine::Transform* child : Popup()->container->GetTransform()->Children())
      cells.push_back(child->GetGameObject()->GetComponent<LoginBonusItem>());
    return cells;
  }

  // Draws the open popup and checks what the player sees of it: ink in its texts, tinted cells with their
  // coin, nothing off screen and no label over another.
  void ExpectDrawnWhole(const std::string& name) {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    const engine::Image frame = engine::testing::CaptureFrame(*world_, "login-bonus", name);
    SCOPED_TRACE(name);
    LoginBonusPopup* popup = Popup();
    for (const std::string& problem : engine::testing::LabelProblems(*popup->GetGameObject()))
      ADD_FAILURE() << problem;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const auto inside = [&](engine::GameObject& object) {
      const engine::Rect area = engine::testing::ScreenRect(*engine::RectTransform::Of(object));
      return area.x >= 0 && area.y >= 0 && area.x + area.width <= width + 0.5f &&
             area.y + area.height <= height + 0.5f;
    };
    EXPECT_TRUE(inside(*popup->GetGameObject()->GetTransform()->Find("Box")->GetGameObject()));
    for (engine::UiText* label : popup->GetGameObject()->GetComponentsInChildren<engine::UiText>()) {
      if (label->Text().empty()) continue;
      // Light letters on the box, dark ones on the day tiles.
      const bool dark = label->GetColor().r + label->GetColor().g + label->GetColor().b < 1.5f;
      const auto ink = [dark](const uint8_t* p) {
        return dark ? p[0] + p[1] + p[2] < 150 : p[0] + p[1] + p[2] > 500;
      };
      EXPECT_GT(engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*label->GetGameObject()), ink),
                10)
          << "no ink in " << label->Text();
    }
    for (LoginBonusItem* cell : Cells()) {
      engine::RectTransform& tile = *engine::RectTransform::Of(*cell->iconDay->GetGameObject());
      EXPECT_TRUE(inside(*cell->GetGameObject())) << cell->txtDay->Text();
      // The tile's tint: yellow for a waiting day, pink ahead, grey once claimed.
      const engine::Color tint = cell->iconDay->GetColor();
      const int tinted = engine::testing::PixelsIn(frame, tile, [&](const uint8_t* p) {
        return std::abs(p[0] - tint.r * 247) < 40 && std::abs(p[1] - tint.g * 247) < 40 &&
               std::abs(p[2] - tint.b * 255) < 60;
      });
      EXPECT_GT(tinted, 50) << cell->txtDay->Text();
      const int gold =
          engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*cell->iconReward->GetGameObject()),
                                    [](const uint8_t* p) { return p[0] > 180 && p[1] > 120 && p[2] < 90; });
      EXPECT_GT(gold, 20) << "the coin of " << cell->txtDay->Text();
    }
  }

  static inline const DateTime kStart =
      DateTime::ParseExact("05/04/2026 18:30:00", "MM/dd/yyyy HH:mm:ss").Value();
  DateTime device_ = kStart;
};

TEST_F(LoginBonusRoadTest, TheFirstStartOpensThePopupAndAClaimPaysTheFirstDaysCoins) {
  StartGameOn(0);
  LoginBonusPopup* popup = Popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(PlayerDataStore::GetLoginDay("weekly-coins"), 1);
  ASSERT_EQ(Cells().size(), 7u);
  EXPECT_EQ(popup->loginDayTxt->Text(), "Login Day: 1");
  ExpectDrawnWhole("portrait-day-1");

  const int coins = PlayerDataStore::GetCoins();
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnClaim"));
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + 100);
  EXPECT_TRUE(PlayerDataStore::IsLoginBonusClaimed("weekly-coins", 1));
  EXPECT_FALSE(engine::testing::Reachable(popup->btnClaim.Get())) << "nothing more to claim today";
  ASSERT_TRUE(engine::testing::Tap(*world_, "RewardSystem/RewardReceivedPopup/Shade/Box/BtnClose"));
  ASSERT_TRUE(engine::testing::Tap(*world_, "Canvas/LoginBonusPopup/Box/BtnClose"));
  EXPECT_TRUE(engine::testing::Reachable(engine::GameObject::Find("BtnStart"))) << "Home is usable again";

  // A second start on the same date adds no day and offers nothing.
  StartGameOn(0.1);
  EXPECT_EQ(PlayerDataStore::GetLoginDay("weekly-coins"), 1);
  EXPECT_FALSE(Popup()->GetGameObject()->ActiveInHierarchy());

  // The next date adds one and the popup offers day 2, drawn in landscape.
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  StartGameOn(1);
  EXPECT_EQ(PlayerDataStore::GetLoginDay("weekly-coins"), 2);
  ASSERT_TRUE(Popup()->GetGameObject()->ActiveInHierarchy());
  ExpectDrawnWhole("landscape-day-2");
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnClaim"));
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + 200);
}

TEST_F(LoginBonusRoadTest, TheDeviceClockTurnedBackAddsNoDayUntilItPassesTheLastLogin) {
  StartGameOn(3);
  ASSERT_EQ(PlayerDataStore::GetLoginDay("weekly-coins"), 1);
  StartGameOn(1);  // two days back
  EXPECT_EQ(PlayerDataStore::GetLoginDay("weekly-coins"), 1);
  StartGameOn(2);  // forward again, still before the last login
  EXPECT_EQ(PlayerDataStore::GetLoginDay("weekly-coins"), 1);
  StartGameOn(4);
  EXPECT_EQ(PlayerDataStore::GetLoginDay("weekly-coins"), 2);
}

}  // namespace
}  // namespace tapline
