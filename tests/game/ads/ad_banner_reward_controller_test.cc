#include "game/ads/ad_banner_reward_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/date_time.h"
#include "engine/ui/ui_text.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/lucky/lucky_item_controller.h"
#include "game/gameplay/lucky/lucky_item_manager.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "tests/game/gameplay/song_scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// A free-play song in its game scene, on a wall clock the test moves: the player taps the banner, leaves
// the app and comes back.
class AdBannerRewardTest : public LeaveSongTest {
 protected:
  AdBannerRewardTest() {
    GameClock::SetDeviceClock([this] { return clock_; });
    AdsManager::Instance();
  }

  ~AdBannerRewardTest() override {
    engine::Time::SetTimeScale(1);
    GameClock::SetDeviceClock(nullptr);
  }

  // A song playing under the bottom banner.
  GameController* PlayingSong() {
    GameController* game = EnterLoadedFirstSong();
    if (!game || !StepUntil([&] { return game->isPlaying(); }, 10)) return nullptr;
    ShowBanner();
    return game;
  }
  // The player taps the banner's strip now (the network opens the ad outside the game), and comes back
  // `seconds` later.
  void TapBannerAndReturnAfter(double seconds) {
    AdPanelView* overlay = AdPanelView::Instance();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(engine::testing::Tap(*world_, overlay->bannerStrip.Get()));
    Step();  // the banner's click event
    world_->SetPaused(true);
    clock_ = clock_ + TimeSpan::FromSeconds(seconds);
    world_->SetPaused(false);
    Step();
  }
  static CommonPopup* ShownPopup() {
    CommonPopup* popup = CommonPopup::ins();
    return popup && popup->container && popup->container->ActiveInHierarchy() ? popup : nullptr;
  }
  static int RewardStars() {
    const LuckyItemManager* lucky = LuckyItemManager::ins.Get();
    const LuckyItemController* stars =
        lucky ? lucky->GetListLuckyItemsByType(LuckyItemType::DerodEdedItemBoost) : nullptr;
    return stars ? stars->numberItemGenerated : -1;
  }

  DateTime clock_ = DateTime::FromParts(2026, 3, 4, 5, 6, 7).Value();
  ConfigOverride<int> enabled_{GameConfig::NUMBER_TIME_PLAY_GAME_TO_SHOW_BANNER_REWARD, 0};
  ConfigOverride<int> bannerInGame_{GameConfig::IS_SHOW_BANNER_IN_GAME, 1};
  // No interstitial comes between the screens.
  ConfigOverride<int> noInterstitials_{GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS, 100000};
};

// Seconds away are cut toward zero: 9.9 s is too soon, 10 s pays a star once the player presses OK on the
// popup that held the song; a second long stay in the same visit of the game scene pays nothing more and
// shows nothing, until the scene is left.
TEST_F(AdBannerRewardTest, ReturnsAfterABannerTapAreToldAndTheLongOnePaysOneStarPerVisit) {
  struct Case {
    const char* name;
    double away;
    const char* message;  // empty: no popup
    int stars;
  };
  const Case cases[] = {
      {"9.9 s", 9.9, "\nYou are out game <color=#ff0000>9/10s</color>\n", 0},
      {"10 s", 10, "\nYou are out game <color=#ff0000>10/10s</color>\nYou are received a lucky star item!",
       1},
      {"10 s again in the same visit", 10, "", 0},
  };
  GameController* game = PlayingSong();
  ASSERT_NE(game, nullptr);
  ASSERT_GE(RewardStars(), 0) << "the game scene has its lucky items";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 10));
    const int starsBefore = RewardStars();
    TapBannerAndReturnAfter(c.away);
    EXPECT_EQ(PlayerDataStore::GetLastTimeOutGame(), "") << "a return clears the tap";
    CommonPopup* popup = ShownPopup();
    if (!*c.message) {
      EXPECT_EQ(popup, nullptr);
      EXPECT_TRUE(game->isPlaying());
      continue;
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleText->Text(), "PAUSE TIME");
    EXPECT_EQ(popup->messageText->Text(), c.message);
    EXPECT_EQ(popup->button1Text->Text(), "OK");
    EXPECT_EQ(game->gameState, GameController::GameState::PAUSE);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Step(30);
    EXPECT_NE(ShownPopup(), nullptr) << "it waits for the player";

    ASSERT_TRUE(engine::testing::Tap(*world_, popup->button1->GetGameObject()));
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(game->gameState, GameController::GameState::PREPARING)
        << "play comes back through the countdown";
    EXPECT_EQ(RewardStars() - starsBefore, c.stars);
  }

  // Leaving the game scene ends the visit: the next song can pay again.
  Open(SceneController::SCENE_HOME);
  Step(3);
  EXPECT_FALSE(AdBannerRewardController::Instance()->isGetReward);
}

// The tap is kept only while a song plays or prepares in a game scene, in the invariant form with seconds;
// a tap anywhere else clears the one kept.
TEST_F(AdBannerRewardTest, ATapIsKeptOnlyDuringASong) {
  GameController* game = PlayingSong();
  ASSERT_NE(game, nullptr);
  AdBannerRewardController& controller = *AdBannerRewardController::Instance();
  controller.SetTimeClickBanner();
  EXPECT_EQ(PlayerDataStore::GetLastTimeOutGame(), "03/04/2026 05:06:07");

  game->PauseGame();
  controller.SetTimeClickBanner();
  EXPECT_EQ(PlayerDataStore::GetLastTimeOutGame(), "") << "paused";

  game->ResumeGame();
  ASSERT_TRUE(game->isPreparing());
  controller.SetTimeClickBanner();
  EXPECT_EQ(PlayerDataStore::GetLastTimeOutGame(), "03/04/2026 05:06:07") << "preparing";

  Open(SceneController::SCENE_HOME);
  Step(3);
  controller.SetTimeClickBanner();
  EXPECT_EQ(PlayerDataStore::GetLastTimeOutGame(), "") << "outside a game scene";
}

// A song still preparing at the return is not paused behind the popup; the star it was promised comes
// when its music starts.
TEST_F(AdBannerRewardTest, APreparingSongGetsItsStarWhenPlayStarts) {
  GameController* game = PlayingSong();
  ASSERT_NE(game, nullptr);
  game->PauseGame();
  game->ResumeGame();
  ASSERT_TRUE(game->isPreparing());
  const int starsBefore = RewardStars();
  TapBannerAndReturnAfter(60);
  CommonPopup* popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup->messageText->Text().find("60/10s"), std::string::npos);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(RewardStars(), starsBefore) << "nothing yet";

  ASSERT_TRUE(StepUntil([&] { return RewardStars() > starsBefore; }, 10));
  EXPECT_TRUE(game->isPlaying()) << "the star comes with the music";
  EXPECT_EQ(RewardStars() - starsBefore, 1);
  ASSERT_TRUE(engine::testing::Tap(*world_, popup->button1->GetGameObject()));
  EXPECT_EQ(ShownPopup(), nullptr);
  EXPECT_TRUE(game->isPlaying()) << "the button only hides the popup";
  Step(600);
  EXPECT_EQ(RewardStars() - starsBefore, 1) << "once";
}

// A return that cannot be measured shows nothing: the feature switched off by the games-played threshold
// (the tap stays for later), and a stored time that does not read (logged, left as it was).
TEST_F(AdBannerRewardTest, ANonReadableOrSwitchedOffReturnShowsNothingAndKeepsTheStoredText) {
  struct Case {
    const char* name;
    int threshold;
    std::string stored;
  };
  const Case cases[] = {
      {"the default threshold", 99999, "03/04/2026 05:00:00"},
      {"minutes only", 0, "03/04/2026 05:00"},
      {"day first", 0, "25/03/2026 05:00:00"},
      {"not a date", 0, "soon"},
  };
  GameController* game = PlayingSong();
  ASSERT_NE(game, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigOverride<int> threshold(GameConfig::NUMBER_TIME_PLAY_GAME_TO_SHOW_BANNER_REWARD, c.threshold);
    PlayerDataStore::SetLastTimeOutGame(c.stored);
    world_->SetPaused(true);
    world_->SetPaused(false);
    Step();
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_TRUE(game->isPlaying());
    EXPECT_EQ(PlayerDataStore::GetLastTimeOutGame(), c.stored);
    EXPECT_FALSE(AdBannerRewardController::Instance()->isGetReward);
  }
}

// What the player sees on a 9:16 screen: the popup with its red count over the held song.
TEST_F(AdBannerRewardTest, ThePopupShowsOverThePausedSong) {
  engine::Screen::SetResolution(540, 960);
  GameController* game = PlayingSong();
  ASSERT_NE(game, nullptr);
  Step(120);
  TapBannerAndReturnAfter(12);
  CommonPopup* popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  Step(30);
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "banner_reward", "reward_popup");
  ASSERT_EQ(frame.width * 16, frame.height * 9);
  // Red of the count inside the message's area.
  const int red =
      engine::testing::PixelsIn(frame, *popup->messageText->GetComponent<engine::RectTransform>(),
                                [](const uint8_t* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; });
  EXPECT_GT(red, 0);
  EXPECT_TRUE(engine::testing::Reachable(popup->button1->GetGameObject()));
}

}  // namespace
}  // namespace tapline::testing
