// The ad-accumulate popup drawn offscreen at 9:16 from the shipped reward list: at 4 of 5 and in the middle
// of the completion sequence. Labels show ink, the reward's icon and the ticked boxes show their pictures,
// and nothing leaves the screen or overlaps. The frames go to the test's temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "game/rewards/coins/ad_accumulate_reward_controller.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/game/rewards/reward_world.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline::testing {
namespace {

bool Coloured(const uint8_t* p) {
  return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 90;
}

class AdAccumulatePopupScreenshot : public RewardWorldTest {
 protected:
  AdAccumulatePopupScreenshot() { engine::Screen::SetResolution(360, 640); }

  // Draws the open popup and checks what a player would see of it; `ticked` boxes must show their tick.
  void ExpectDrawnWhole(const std::string& name, int ticked) {
    AdAccumulateRewardPopup* popup = AdAccumulateRewardController::Instance()->portraitPopup.Get();
    ASSERT_TRUE(popup && popup->IsOpen());
    engine::Canvas::ForceUpdateCanvases();
    Step();
    const engine::Image frame = engine::testing::CaptureFrame(*world_, "ad-accumulate", name);
    SCOPED_TRACE(name);
    for (const std::string& problem : engine::testing::LabelProblems(*popup->GetGameObject()))
      ADD_FAILURE() << problem;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    for (engine::UiText* label : popup->GetGameObject()->GetComponentsInChildren<engine::UiText>()) {
      if (label->Text().empty()) continue;
      auto* rect = engine::RectTransform::Of(*label->GetGameObject());
      const engine::Rect area = engine::testing::ScreenRect(*rect);
      EXPECT_TRUE(area.x >= 0 && area.y >= 0 && area.x + area.width <= width &&
                  area.y + area.height <= height)
          << label->Text() << " leaves the screen";
      EXPECT_GT(
          engine::testing::PixelsIn(frame, *rect, [](const uint8_t* p) { return p[0] + p[1] + p[2] > 500; }),
          10)
          << "no ink in " << label->Text();
    }
    EXPECT_GT(engine::testing::PixelsIn(
                  frame, *engine::RectTransform::Of(*popup->rewardIconImg->GetGameObject()), Coloured),
              200)
        << "the reward's picture shows";
    for (size_t k = 0; k < popup->checkBoxAnimations.size(); ++k) {
      engine::GameObject* box = popup->checkBoxAnimations[k]->GetGameObject();
      if (!box->ActiveSelf()) continue;
      const engine::Rect area = engine::testing::ScreenRect(*engine::RectTransform::Of(*box));
      EXPECT_TRUE(area.x >= 0 && area.x + area.width <= width) << "box " << k << " leaves the screen";
      // The ticked box is green, the empty one a dull blue.
      const int green =
          engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*box),
                                    [](const uint8_t* p) { return p[1] > 180 && p[0] < 120 && p[2] < 120; });
      if (static_cast<int>(k) < ticked)
        EXPECT_GT(green, 100) << "box " << k << " shows its tick";
      else
        EXPECT_EQ(green, 0) << "box " << k << " shows empty";
    }
  }

  ConfigOverride<int> perReward_{GameConfig::NUM_AD_ACCUMULATE_PER_REWARD, 5};
  ConfigOverride<int> perDay_{GameConfig::NUM_REWARD_OF_AD_ACCUMULATE_PER_DAY, 3};
};

TEST_F(AdAccumulatePopupScreenshot, FourOfFiveAndTheCompletionSequence) {
  PlayerDataStore::SetAdAccumulateRewardCount(4);
  PlayerDataStore::SetLastLoginAdAccumulate(GameClock::Now().Date());
  AdAccumulateRewardController::Instance()->OnWatchAd([] {});
  ExpectDrawnWhole("four-of-five", 4);
  AdAccumulateRewardController::Instance()->portraitPopup->Hide();

  PlayerDataStore::SetAdAccumulateRewardCount(5);
  AdAccumulateRewardController::Instance()->OnWatchAd([] {});
  Run(1.25);
  ExpectDrawnWhole("sequence-filled", 5);
}

}  // namespace
}  // namespace tapline::testing
