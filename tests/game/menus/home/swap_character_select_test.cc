#include "game/menus/home/swap_character_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/home/mode_select_controller.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

// The side panel beside Quick Start, tapped on the mode select.
class SwapCharacterSelectTest : public testing::SceneSwitchTest {
 protected:
  SwapCharacterSelectTest() {
    engine::PlayerPrefs::DeleteAll();
    ModeSelectController::preSubscene.reset();
    engine::Screen::SetResolution(360, 640);
  }
  SwapCharacterSelect* Enter(const std::string& songId) {
    EXPECT_NO_FATAL_FAILURE(EnterModeSelect());
    Step(2);
    SwapCharacterSelect* swap = ModeSelectController::ins->swapCharacterSelect.Get();
    EXPECT_NE(swap, nullptr);
    if (swap) swap->Init(LevelController::ins->GetSong(songId));
    return swap;
  }
  ::testing::AssertionResult TapSecond() {
    auto tapped = engine::testing::Tap(*world_, "Char2");
    Step(2);
    return tapped;
  }
  static bool Second(const SwapCharacterSelect& swap) {
    return swap.isSwapCharacter && swap.gSelect2->ActiveSelf() && !swap.gSelect1->ActiveSelf();
  }
};

// Open songs take the second character at once; the lock mark shows only on a locked one.
TEST_F(SwapCharacterSelectTest, AnOpenSongTakesTheSecondCharacterWithoutAnAd) {
  struct Case {
    std::string song;
    int lockSwitch;
  };
  for (const Case& c : {Case{"tutorial", 1}, Case{"week1_drift", 0}}) {
    SCOPED_TRACE(c.song);
    testing::ConfigOverride<int> lock(GameConfig::IS_LOCK_SWAP_CHARACTER, c.lockSwitch);
    SwapCharacterSelect* swap = Enter(c.song);
    ASSERT_NE(swap, nullptr);
    EXPECT_FALSE(swap->gLockChar2->ActiveSelf());
    ASSERT_TRUE(TapSecond());
    EXPECT_TRUE(Second(*swap));
    EXPECT_TRUE(ads_->Shown().empty()) << "no ad asked for";
    ASSERT_TRUE(engine::testing::Tap(*world_, "Char1"));
    EXPECT_FALSE(swap->isSwapCharacter);
  }
}

// A locked song: without an ad or with one skipped the first character stays and the lock too; a watched
// ad opens the second for good.
TEST_F(SwapCharacterSelectTest, ALockedSongOpensItsSecondCharacterByARewardedAd) {
  SwapCharacterSelect* swap = Enter("week1_drift");
  ASSERT_NE(swap, nullptr);
  EXPECT_TRUE(swap->gLockChar2->ActiveSelf());
  ASSERT_TRUE(TapSecond());
  EXPECT_FALSE(swap->isSwapCharacter);
  EXPECT_EQ(ShownToasts().back(), "No ads or network is not available, please try again later");
  Step(60);  // the loading overlay fades

  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_TRUE(TapSecond());
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(false));
  Step(60);
  EXPECT_FALSE(swap->isSwapCharacter);
  EXPECT_TRUE(swap->gLockChar2->ActiveSelf());

  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_TRUE(TapSecond());
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  Step(2);
  EXPECT_TRUE(Second(*swap));
  EXPECT_FALSE(swap->gLockChar2->ActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsUnlockChar2week1_drift", 0), 1);
}

// Quick Start plays the chosen side.
TEST_F(SwapCharacterSelectTest, QuickStartCarriesTheChoiceIntoThePlay) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  Step(2);
  SwapCharacterSelect* swap = ModeSelectController::ins->swapCharacterSelect.Get();
  ASSERT_NE(swap, nullptr);
  testing::ConfigOverride<int> lock(GameConfig::IS_LOCK_SWAP_CHARACTER, 0);
  ASSERT_TRUE(TapSecond());
  ASSERT_TRUE(swap->isSwapCharacter);
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnStart"));
  EXPECT_TRUE(LevelController::ins->isSwapCharacter);
}

}  // namespace
}  // namespace tapline
