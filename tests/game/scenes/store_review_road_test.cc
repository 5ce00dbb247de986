// A good win's review request on the desktop, from a fresh install: the desktop's stand-in for the phone's
// own review dialog asks first, and nothing opens until the player says yes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/services/services.h"
#include "engine/services/store_review.h"
#include "engine/services/url_opener.h"
#include "game/rewards/reward_received_popup.h"
#include "game/rewards/reward_system.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

class StoreReviewRoadTest : public MenuTapTest {
 protected:
  StoreReviewRoadTest() {
    engine::Services::SetStoreReview(std::make_shared<engine::DesktopStoreReview>());
    engine::Services::SetUrls(
        std::make_shared<engine::UrlOpener>([this](const std::vector<std::string>& argv) {
          launches_.push_back(argv);
          return engine::OkStatus();
        }));
  }
  // The won play's rewards stand over every dialog; the player closes them first.
  void CloseRewards() {
    for (int i = 0; i < 5; ++i) {
      RewardReceivedPopup* reward = RewardSystem::Ins()->GetRewardReceivedPopup();
      if (!reward || !reward->GetGameObject()->ActiveInHierarchy()) return;
      ASSERT_TRUE(engine::testing::Tap(*world_, *reward->GetGameObject(), "Shade/Box/BtnClose"));
      Step(3);
    }
  }
  std::vector<std::vector<std::string>> launches_;
};

TEST_F(StoreReviewRoadTest, AGoodWinAsksInADialogAndLaterOpensNothing) {
  OpenWonResult(1);
  EXPECT_TRUE(launches_.empty()) << "the store page opened unasked";
  CommonPopup* dialog = CommonPopup::ins();
  ASSERT_TRUE(dialog && dialog->container->ActiveInHierarchy()) << "a dialog asks";
  EXPECT_EQ(dialog->button1Text->Text(), "Review now");
  ASSERT_NO_FATAL_FAILURE(CloseRewards());
  ASSERT_TRUE(Tap(dialog->button2->GetGameObject())) << "Later";
  Step(3);
  EXPECT_FALSE(dialog->container->ActiveInHierarchy());
  EXPECT_TRUE(launches_.empty());
}

TEST_F(StoreReviewRoadTest, ReviewNowOpensTheStorePageOnce) {
  OpenWonResult(1);
  CommonPopup* dialog = CommonPopup::ins();
  ASSERT_TRUE(dialog && dialog->container->ActiveInHierarchy());
  ASSERT_NO_FATAL_FAILURE(CloseRewards());
  ASSERT_TRUE(Tap(dialog->button1->GetGameObject())) << "Review now";
  Step(3);
  ASSERT_EQ(launches_.size(), 1u);
  EXPECT_NE(launches_[0].back().find(engine::UrlOpener::kStoreHost), std::string::npos);
  EXPECT_FALSE(dialog->container->ActiveInHierarchy());
}

}  // namespace
}  // namespace tapline::testing
