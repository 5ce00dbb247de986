// The reward popup drawn offscreen from the shipped rewards: the icon form for coins, an item with its
// guide line and a character, and the message form, at 9:16 and at 16:9. Labels show ink, icons show their
// picture, and nothing leaves the screen or overlaps. The frames go to the test's temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/data_assets.h"
#include "engine/platform/screen.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "game/rewards/list_reward_data.h"
#include "tests/game/rewards/reward_world.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// Measures pixels of a captured frame instead of comparing it with a stored picture. The first
// test hands rewards to the dispatcher, and after each step ExpectDrawnWhole lays out the shown
// popup, captures it and checks its labels and its icon area. Tapping the close button brings up
// the next queued reward, so the captures follow the order of the batch. The second test draws
// nothing and only reads the list asset. The screen is static state shared between tests, so the
// destructor turns it back to portrait.
class RewardPopupScreenshot : public RewardWorldTest {
 protected:
  RewardPopupScreenshot() { engine::Screen::SetResolution(360, 640); }
  ~RewardPopupScreenshot() override { engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait); }

  // Draws the shown popup and checks what a player would see of it.
  void ExpectDrawnWhole(const std::string& name, bool iconForm) {
    RewardReceivedPopup* popup = Shown();
    ASSERT_NE(popup, nullptr);
    // Layout has to be settled before the capture, because the rectangles measured below are
    // compared with pixels of this one frame.
    engine::Canvas::ForceUpdateCanvases();
    Step();
    const engine::Image frame = engine::testing::CaptureFrame(*world_, "rewards", name);
    SCOPED_TRACE(name);
    for (const std::string& problem : engine::testing::LabelProblems(*popup->GetGameObject()))
      ADD_FAILURE() << problem;
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    for (engine::UiText* label : popup->GetGameObject()->GetComponentsInChildren<engine::UiText>()) {
      // A label without text has no ink to find, so it would fail the pixel count below.
      if (label->Text().empty()) continue;
      auto* rect = engine::RectTransform::Of(*label->GetGameObject());
      const engine::Rect area = engine::testing::ScreenRect(*rect);
      EXPECT_TRUE(area.x >= 0 && area.y >= 0 && area.x + area.width <= screen.width &&
                  area.y + area.height <= screen.height)
          << label->Text() << " leaves the screen";
      // The three channels add up to 765 at most, so only light pixels count as ink: 170, 170, 170
      // gives 510 and counts, 160, 160, 160 gives 480 and does not.
      EXPECT_GT(
          engine::testing::PixelsIn(frame, *rect, [](const uint8_t* p) { return p[0] + p[1] + p[2] > 500; }),
          10)
          << "no ink in " << label->Text();
    }
    auto* icon = engine::RectTransform::Of(*popup->rewardIcon->GetGameObject());
    // The spread between the strongest and weakest channel tells colour from grey: 200, 150, 100
    // gives 100 and counts, while any grey gives 0.
    const int coloured = engine::testing::PixelsIn(frame, *icon, [](const uint8_t* p) {
      return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 90;
    });
    // The message form allows not one coloured pixel, so the box behind the icon's area has to
    // stay near grey as well.
    if (iconForm)
      EXPECT_GT(coloured, 200) << "the picture shows";
    else
      EXPECT_EQ(coloured, 0) << "the message form hides the picture";
  }
};

TEST_F(RewardPopupScreenshot, IconAndMessageFormsAtBothOrientations) {
  const auto coins = engine::DataAssets::Load<RewardData>("rewards/coins-100");
  const auto tickets = engine::DataAssets::Load<RewardData>("rewards/spin-tickets-2");
  ASSERT_TRUE(coins && tickets);
  ASSERT_TRUE(coins->Icon() && tickets->Icon()) << "the shipped rewards carry their icons";
  auto mira = Piece("mira-dv");
  mira->iconSprite = engine::Resources::Load<engine::Sprite>("Sprites/Icons/Mira");
  dorvins_->characterResources = {mira};
  AddSong("hollow", "Hollow Drum");

  // Both grants happen here, but only the coins are shown; the tickets wait until the first close.
  RewardSystem::Ins()->HandleReceivedRewards({coins.Get(), tickets.Get()});
  ExpectDrawnWhole("portrait-coins", true);
  EXPECT_EQ(Shown()->numText->Text(), "x100");
  ASSERT_TRUE(engine::testing::Tap(*world_, *Shown()->GetGameObject(), "Shade/Box/BtnClose"));
  ExpectDrawnWhole("portrait-item", true);
  EXPECT_EQ(Shown()->guideText->Text(), tickets->Description());
  ASSERT_TRUE(engine::testing::Tap(*world_, *Shown()->GetGameObject(), "Shade/Box/BtnClose"));
  EXPECT_EQ(Shown(), nullptr);

  RewardSystem::Ins()->HandleReceivedReward(Reward(RewardType::UNLOCK_CHARACTER_DV, 1, "mira-dv"));
  ExpectDrawnWhole("portrait-character", true);
  // The character's popup is still open, so this also checks that an open popup changes from the
  // icon form to the message form.
  RewardSystem::Ins()->HandleReceivedReward(Reward(RewardType::UNLOCK_BACKGROUND, 1, "hollow"));
  ExpectDrawnWhole("portrait-message", false);
  // Switched off by hand so that the portrait popup is not still open when the landscape one is
  // expected below.
  Shown()->GetGameObject()->SetActive(false);

  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  // Drops the flags and counts saved by the portrait half, so the landscape rewards start from
  // empty preferences.
  engine::PlayerPrefs::DeleteAll();
  RewardSystem::Ins()->HandleReceivedReward(Reward(RewardType::UNLOCK_MUSIC_SONG, 1, "hollow"));
  ExpectDrawnWhole("landscape-message", false);
  EXPECT_EQ(Shown(), RewardSystem::Ins()->rewardReceivedLandscapePopup.Get());
  // The opposite change to the portrait half: the picture has to come back on a popup that was
  // showing a message.
  RewardSystem::Ins()->HandleReceivedReward(*coins);
  ExpectDrawnWhole("landscape-coins", true);
}

TEST_F(RewardPopupScreenshot, TheShippedAdAccumulateListHoldsThreeRewardsWithIcons) {
  const auto list = engine::DataAssets::Load<ListRewardData>("rewards/collections/ad_accumulate_reward");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->listRewardData.size(), 3u);
  for (const auto& reward : list->listRewardData) {
    ASSERT_TRUE(reward);
    EXPECT_TRUE(reward->Icon()) << reward->Id();
    EXPECT_GT(reward->Num(), 0) << reward->Id();
  }
}

}  // namespace
}  // namespace tapline::testing
