// The shipped prize wheel's popup drawn offscreen at 9:16 and 16:9: idle with its two-line description,
// cost, count and dimmed button; mid-spin; and stopped under the reward popup. Every cell shows its
// picture, labels show ink, and the board, the controls and the screen's edges keep apart. The frames go
// to the test's temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "game/core/game_config.h"
#include "game/rewards/gacha/gacha_popup.h"
#include "game/rewards/reward_received_popup.h"
#include "game/rewards/reward_system.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline::testing {
namespace {

class GachaPopupScreenshot : public MenuTapTest {
 protected:
  // The orientation is static state that outlives the fixture; without this the landscape pass
  // would leave later tests on a turned screen.
  ~GachaPopupScreenshot() override { engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait); }

  static bool Coloured(const uint8_t* p) {
    // The strongest channel must exceed the weakest by more than 60, so white, black and grey do
    // not count. A pixel of 220, 150, 90 differs by 130 and passes; 200, 180, 150 differs by 50
    // and does not.
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Half a unit is taken off each far edge, so neighbours that touch or overlap by a rounding
    // error pass. A rectangle from 0 to 100 does not overlap one starting at 99.5, but does
    // overlap one starting at 99.
    return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f &&
           b.y < a.y + a.height - 0.5f;
  }
  static engine::Rect RectOf(engine::GameObject& object) {
    return engine::testing::ScreenRect(*engine::RectTransform::Of(object));
  }

  // Draws the frame and checks what a player would see of the popup; under the reward popup only its
  // layout, since the reward's shade dims it.
  engine::Image ExpectDrawnWhole(GachaPopup& popup, const std::string& name, bool covered = false) {
    // Layout and step come before the capture, and the rectangles below are read after it with no
    // further step, so they describe the captured frame.
    engine::Canvas::ForceUpdateCanvases();
    Step();
    const engine::Image frame = engine::testing::CaptureFrame(*world_, "gacha", name);
    // The helper runs for several frames in both shapes; the trace adds the frame's name to each
    // failure below.
    SCOPED_TRACE(name);
    for (const std::string& problem : engine::testing::LabelProblems(*popup.GetGameObject()))
      ADD_FAILURE() << problem;
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    // The edges are inclusive: a box that exactly fills the screen passes.
    const engine::Rect box = RectOf(*popup.GetTransform()->Find("Shade/Content/Box")->GetGameObject());
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= screen.width &&
                box.y + box.height <= screen.height)
        << "the box leaves the screen";
    std::vector<engine::Rect> cells;
    for (const engine::Ref<GachaRewardItemUI>& cell : popup.listRewardUI) {
      auto* icon = engine::RectTransform::Of(*cell->icon->GetGameObject());
      if (!covered) {
        EXPECT_GT(engine::testing::PixelsIn(frame, *icon, Coloured), 100)
            << cell->rewardId << " shows its picture";
      }
      cells.push_back(RectOf(*cell->GetGameObject()));
    }
    // Starting j after i compares each pair once and keeps a cell from being compared with itself.
    for (size_t i = 0; i < cells.size(); ++i)
      for (size_t j = i + 1; j < cells.size(); ++j)
        EXPECT_FALSE(Overlap(cells[i], cells[j])) << i << " " << j;
    for (const char* control :
         {"Shade/Content/Box/BtnClose", "Shade/Content/Box/BtnDraw", "Shade/Content/Box/ItemCount",
          "Shade/Content/Box/ItemIcon", "Shade/Content/Box/Board/Info"}) {
      // The paths start at the popup's root and have to exist in its template, so moving or
      // renaming a control there means changing this list.
      const engine::Rect area = RectOf(*popup.GetTransform()->Find(control)->GetGameObject());
      for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_FALSE(Overlap(area, cells[i])) << control << " on cell " << i;
    }
    for (engine::UiText* label : popup.GetGameObject()->GetComponentsInChildren<engine::UiText>()) {
      if (label->Text().empty() || covered) continue;
      // Ink is a pixel whose channels sum to more than 500 of 765, so this looks for light text:
      // 170, 170, 170 counts, while a strong yellow of 255, 200, 40 does not.
      EXPECT_GT(engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*label->GetGameObject()),
                                          [](const uint8_t* p) { return p[0] + p[1] + p[2] > 500; }),
                10)
          << "no ink in " << label->Text();
    }
    return frame;
  }

  // As a member it is in place before the test body opens the mode select, where the button
  // depends on this switch.
  ConfigOverride<int> on_{GameConfig::GACHA_SYSTEM_ENABLE, 1};
};

TEST_F(GachaPopupScreenshot, IdleMidSpinAndStoppedUnderTheRewardPopupAtBothShapes) {
  for (const Ratio& ratio : {Ratio{"9x16", 360, 640}, Ratio{"16x9", 640, 360}}) {
    // The phone turned: its screen swaps sides.
    UseRatio({ratio.name, std::min(ratio.width, ratio.height), std::max(ratio.width, ratio.height)});
    // UseRatio was given the short side first for both shapes, so the wide one exists only after
    // this turn: 360 by 640 becomes 640 by 360, and the assertion below confirms it.
    if (ratio.width > ratio.height) engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    ASSERT_EQ(engine::Screen::Width(), ratio.width);
    // Marked as seen, the gacha does not open by itself, so the popup in the pictures is the one
    // the tap opened.
    PlayerDataStore::SetGachaShown("prize-wheel", 1);
    // Three tickets against a cost of five give the idle frame its dimmed button.
    PlayerDataStore::SetGachaItemCount("spin-ticket", 3);
    ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
    ASSERT_TRUE(Tap("BtnGacha"));
    auto* popup = engine::FindObjectOfType<GachaPopup>();
    ASSERT_NE(popup, nullptr);
    ExpectDrawnWhole(*popup, std::string("idle_") + ratio.name);
    EXPECT_NE(popup->descriptionText->Text().find('\n'), std::string::npos) << "two lines";
    EXPECT_EQ(popup->numItemPerRoundText->Text(), "x5");
    EXPECT_EQ(popup->numPlayerItemText->Text(), "3");
    EXPECT_FLOAT_EQ(popup->buttonDrawImg->GetColor().a, GachaPopup::kUnaffordableAlpha);

    // The store is written directly, then the popup is closed and reopened so that it reads the
    // new count. Seven tickets pay for one draw and leave two.
    PlayerDataStore::SetGachaItemCount("spin-ticket", 7);
    ASSERT_TRUE(Tap(popup->GetTransform()->Find("Shade/Content/Box/BtnClose")->GetGameObject()));
    ASSERT_TRUE(Tap("BtnGacha"));
    ASSERT_TRUE(Tap(popup->GetTransform()->Find("Shade/Content/Box/BtnDraw")->GetGameObject()));
    Step(40);
    ASSERT_TRUE(popup->isSpinning);
    ExpectDrawnWhole(*popup, std::string("spin_") + ratio.name);
    // The wait is capped at 600 frames, so a spin that does not stop leads to a failed check
    // instead of a hang. The 20 frames after it give the grant time to bring up the reward popup.
    for (int i = 0; i < 600 && !popup->IsSpinStopped(); ++i) Step();
    Step(20);
    RewardReceivedPopup* reward = RewardSystem::Ins()->GetRewardReceivedPopup();
    ASSERT_TRUE(reward && reward->GetGameObject()->ActiveInHierarchy()) << "the prize shows";
    const engine::Image frame = ExpectDrawnWhole(*popup, std::string("prize_") + ratio.name, true);
    for (const std::string& problem : engine::testing::LabelProblems(*reward->GetGameObject()))
      ADD_FAILURE() << problem;
    // This picture lies above the shade, so its colours can be checked even though those of the
    // board cannot.
    EXPECT_GT(engine::testing::PixelsIn(
                  frame, *engine::RectTransform::Of(*reward->rewardIcon->GetGameObject()), Coloured),
              200)
        << "the prize's picture over the board";
  }
}

}  // namespace
}  // namespace tapline::testing
