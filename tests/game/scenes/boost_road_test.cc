// A player's road with boosts, all by taps and lane keys on a fresh data folder: free play, three Health
// bought for 60 coins and one switched on, the one owned Speed switched on at x1.5, the built-in song
// played from the keyboard with the larger bar, faster notes and the boosted score, and its result.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/results/vantor_game_result.h"
#include "game/rewards/coins/coin_reward_info.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

class BoostRoadTest : public MenuTapTest {
 protected:
  BoostRoadTest() { BoostItemState::ResetAll(); }
  ~BoostRoadTest() override { BoostItemState::ResetAll(); }

  engine::GameObject* Part(const FreePlayController& freePlay, const std::string& path) {
    engine::Transform* found = freePlay.GetTransform()->Find(path);
    return found ? found->GetGameObject() : nullptr;
  }
  // How far the notes move in a second: they ride the note container, measured over a few frames once it
  // moves.
  float MeasuredNoteSpeed(GameController& game) {
    engine::Transform* container = game.boxsContainer->GetTransform();
    float from = container->Position().y;
    for (int i = 0; i < 600 && container->Position().y == from; ++i) Step();
    from = container->Position().y;
    constexpr int kFrames = 6;
    Step(kFrames);
    return std::abs(container->Position().y - from) / (kFrames / 60.0f);
  }
  // The health maximum of the stage without a boost.
  static float BaseMaximum(const GameController& game) {
    if (game.maxHealth > 0) return game.maxHealth;
    const MapData* stage = game.mapData.Get();
    return stage && stage->maxHealth >= 1 ? static_cast<float>(stage->maxHealth) : GameConfig::MAX_HEALTH;
  }
  // The score the result's score line shows, once a play has reached it.
  int PlayToTheResult(GameController& game) {
    PlayByKeysToTheResult(game);
    StepUntilOverlayGone();
    Step(80, 0.1);
    const int score = LevelController::ins->currentScore;
    const auto* result = engine::FindObjectOfType<VantorGameResult>();
    const std::string line = result && result->txtScore ? result->txtScore->Text() : "";
    const std::string digits = std::to_string(score);
    EXPECT_TRUE(line.size() >= digits.size() &&
                line.compare(line.size() - digits.size(), digits.size(), digits) == 0)
        << line << " shows " << score;
    return score;
  }
};

TEST_F(BoostRoadTest, BoughtAndOwnedBoostsShapeOnePlayAndNoneStaysOn) {
  PlayerDataStore::SetCoins(60);
  PlayerDataStore::SetBoostItemCount(BoostItemType::Speed, 1);
  FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  const std::string row = "ItemPanel/BoostItems/";

  // Three Health for 60 coins; the button spends one of them at once.
  ASSERT_TRUE(Tap(Part(*freePlay, row + "BtnBoostHealth")));
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(Tap(Part(*freePlay, "BuyItemStorePopup/Box/CoinOffer/BtnIncrease")));
  ASSERT_TRUE(Tap(Part(*freePlay, "BuyItemStorePopup/Box/CoinOffer/BtnBuyByCoin")));
  EXPECT_EQ(PlayerDataStore::GetCoins(), 0);
  EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::Health), 2);
  // The owned Speed, its slider moved to x1.5 and closed again.
  ASSERT_TRUE(Tap(Part(*freePlay, row + "BtnBoostSpeed")));
  const engine::Rect track =
      engine::testing::WholeScreenRect(*Part(*freePlay, "ItemPanel/SpeedSliderPanel/Slider"));
  const engine::Vector2 at{track.x + 0.28f * track.width, track.y + track.height / 2};
  engine::testing::Drag(*world_, at, at, 1);
  EXPECT_EQ(Part(*freePlay, row + "BtnBoostSpeed/Info")->GetComponent<engine::UiText>()->Text(), "x1.5");
  ASSERT_TRUE(Tap(Part(*freePlay, row + "BtnBoostSpeed")));
  EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::Speed), 0);

  GameController* game = PlayRow(*freePlay);
  ASSERT_NE(game, nullptr);
  const HealthBar* bar = engine::FindObjectOfType<HealthBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->MAX_HEALTH, 2 * BaseMaximum(*game)) << "twice the stage's maximum";
  EXPECT_FLOAT_EQ(bar->currentHealth, BaseMaximum(*game)) << "starting at half of it";
  // The notes fall 1.5 times as fast as the stage's own speed, so they arrive in 1/1.5 of the time.
  BoostItemState::isSpeedActive = false;
  const float plain = game->GetStartSpeed();
  BoostItemState::isSpeedActive = true;
  EXPECT_NEAR(game->boxSpeed, 1.5f * plain, 1e-3f);
  EXPECT_NEAR(MeasuredNoteSpeed(*game), 1.5f * plain, 0.05f * plain);

  const int boosted = PlayToTheResult(*game);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  for (const auto& [type, name] : engine::EnumNames<BoostItemType>::kNames)
    EXPECT_FALSE(BoostItemState::FlagOf(type)) << name << " stays on";
  EXPECT_FLOAT_EQ(BoostItemState::GetSpeedMultiplier(), 1);
  // The result's score line and coin panel.
  auto* result = engine::FindObjectOfType<VantorGameResult>();
  ASSERT_NE(result, nullptr);
  const int coins = DataTransaction::Instance()->coinBonus;
  ASSERT_GE(coins, 1) << "the built-in song pays coins";
  EXPECT_EQ(result->coinRewardInfo->coinText->Text(), std::to_string(coins));
  EXPECT_TRUE(result->coinRewardInfo->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins);
  EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::Health), 2);

  // The same song again without boosts, from the result's replay: the plain score is lower.
  ASSERT_TRUE(Tap("BtnReplay"));
  for (int i = 0; i < 600 && !Reachable("BtnSkip") && Active() != SceneController::SCENE_GAME; ++i) Step();
  if (Reachable("BtnSkip")) {
    ASSERT_TRUE(Tap("BtnSkip"));
  }
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
  game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
  EXPECT_FLOAT_EQ(engine::FindObjectOfType<HealthBar>()->MAX_HEALTH, BaseMaximum(*game));
  EXPECT_NEAR(game->boxSpeed, game->GetStartSpeed(), 1e-3f);
  const int plainScore = PlayToTheResult(*game);
  EXPECT_GT(boosted, plainScore) << "the speed boost scales the short notes' score";
}

}  // namespace
}  // namespace tapline::testing
