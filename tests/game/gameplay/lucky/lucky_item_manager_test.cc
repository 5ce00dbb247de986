/*
 * Checks how the manager passes requests and touches to the controllers in its list, and how it
 * adds up the effects of their items. The tests put controllers with a hidden plain item as
 * template into that list, ask for items by type, and then read the controller's counter, the size
 * of its item list or the manager's queries. The list is shared state: its order decides which
 * controller answers for a type. Items are reached through the newest entry of a controller, so
 * the tests either keep one item per controller or end it before the next request.
 */
#include "game/gameplay/lucky/lucky_item_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/health_bar.h"
#include "tests/game/gameplay/lucky/lucky_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

class LuckyItemManagerTest : public engine::testing::WorldTest {
 protected:
  LuckyItemManager* manager_ = MakeLuckyItemManager();
};

// The counter and the item list measure different things. With limit 3 and six requests, items
// that leave are reused, so three generations need one object; items that stay need three objects.
// Either way the last three requests give nothing.
TEST_F(LuckyItemManagerTest, TheLimitCountsGenerationsReusesIncludedAndTheChanceGates) {
  struct Row {
    int limit, chance, requests;
    // Whether each item leaves the field before the next request.
    bool leaves;
    int generated;
    size_t pooled;
  };
  // A limit of -1 is no limit, while 0 forbids generation altogether. A chance of 250 acts as
  // certain, just like 100.
  for (const Row& row :
       {Row{-1, 100, 7, false, 7, 7}, Row{-1, 100, 7, true, 7, 1}, Row{0, 100, 4, true, 0, 0},
        Row{3, 100, 6, true, 3, 1}, Row{3, 100, 6, false, 3, 3}, Row{3, 0, 50, true, 0, 0},
        Row{-1, 0, 50, true, 0, 0}, Row{-1, 250, 5, false, 5, 5}}) {
    // Only the first controller of a type generates, so one left over from the previous row would
    // take this row's requests.
    manager_->luckyItemsController.clear();
    LuckyItemController* stars = AddLuckyKind(*manager_, LuckyItemType::DerodEded);
    stars->itemInfo.numberItemMax = row.limit;
    stars->itemInfo.probabilityActive = row.chance;
    for (int request = 0; request < row.requests; ++request) {
      manager_->GenerateLuckyItem(LuckyItemType::DerodEded);
      // Once the limit is reached, the newest item is one that has already ended, and with limit 0
      // there is none. Both checks keep End to items still in play.
      if (row.leaves)
        if (LuckyItem* item = NewestItem(*stars); item && item->isStarted) item->End();
    }
    const std::string what =
        std::to_string(row.limit) + " " + std::to_string(row.chance) + " " + std::to_string(row.leaves);
    EXPECT_EQ(stars->numberItemGenerated, row.generated) << what;
    EXPECT_EQ(stars->luckyItems.size(), row.pooled) << what;
  }
}

TEST_F(LuckyItemManagerTest, AHalfChanceGeneratesAboutHalfTheTimeAndALostDrawCountsNothing) {
  // The draws come from the engine's shared random state; a fixed seed makes the count the same in
  // every run.
  engine::Random::InitState(7);
  LuckyItemController* stars = AddLuckyKind(*manager_, LuckyItemType::DerodEded);
  stars->itemInfo.probabilityActive = 50;
  // Far above the 4000 requests, so the chance alone decides how many items appear.
  stars->itemInfo.numberItemMax = 100000;
  for (int request = 0; request < 4000; ++request) {
    manager_->GenerateLuckyItem(LuckyItemType::DerodEded);
    if (LuckyItem* item = NewestItem(*stars)) item->End();
  }
  // Fair draws would spread with a standard deviation of about 32 (the root of 4000 × 0.5 × 0.5),
  // so 150 leaves more than four deviations either way.
  EXPECT_NEAR(stars->numberItemGenerated, 2000, 150);
  EXPECT_EQ(stars->luckyItems.size(), 1u);
}

// Two controllers share a type here, and the lookup returns the one added first. The second type
// has no controller: its lookup gives null and its request must pass without effect.
TEST_F(LuckyItemManagerTest, OnlyAKindsFirstControllerGeneratesAndAKindWithoutOneIsANoOp) {
  LuckyItemController* first = AddLuckyKind(*manager_, LuckyItemType::DerodEded);
  LuckyItemController* second = AddLuckyKind(*manager_, LuckyItemType::DerodEded);
  manager_->GenerateLuckyItem(LuckyItemType::DerodEded);
  manager_->GenerateLuckyItem(LuckyItemType::DerodEdedItemBoost);
  EXPECT_EQ(first->numberItemGenerated, 1);
  EXPECT_EQ(second->numberItemGenerated, 0);
  EXPECT_EQ(manager_->GetListLuckyItemsByType(LuckyItemType::DerodEded), first);
  EXPECT_EQ(manager_->GetListLuckyItemsByType(LuckyItemType::DerodEdedItemBoost), nullptr);
}

TEST_F(LuckyItemManagerTest, AControllerWithoutTemplateLogsAndCountsNothing) {
  LuckyItemController* stars = AddLuckyKind(*manager_, LuckyItemType::DerodEdedItemBoost);
  stars->itemInfo.itemTemplate = {};
  // The capture has to exist before the request, or the error would be logged unseen.
  engine::LogCapture log;
  manager_->GenerateLuckyItem(LuckyItemType::DerodEdedItemBoost);
  EXPECT_TRUE(log.Contains("The lucky item controller of DerodEdedItemBoost has no item template",
                           engine::LogLevel::kError));
  EXPECT_EQ(stars->numberItemGenerated, 0);
  EXPECT_TRUE(stars->luckyItems.empty());
}

// The chance depends on the running game and its health bar, so the test adds these one at a time
// and expects 0 until both are there.
TEST_F(LuckyItemManagerTest, TheStarsChanceFollowsTheHealthBandsStrictlyAbove) {
  auto* stars = AddLuckyKind<DerodEdedItemController>(*manager_, LuckyItemType::DerodEded);
  stars->percentHp1 = 50;
  stars->percentHp2 = 20;
  EXPECT_EQ(stars->GetProbabilityActive(), 0) << "no running game";
  auto* game = engine::GameObject::Create("Game")->AddComponent<GameController>();
  engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = game;
  EXPECT_EQ(stars->GetProbabilityActive(), 0) << "no health bar";
  HealthBar* bar = engine::GameObject::Create("Bar")->AddComponent<HealthBar>();
  game->healthBar = bar;
  bar->MAX_HEALTH = 200;
  struct Row {
    float health;
    int chance;
  };
  // Health is out of 200, so the bands of 50 and 20 percent end at 100 and 40. At 101 (50.5
  // percent) the chance is 2, at exactly 100 it is already 5, and at exactly 40 it is 10.
  for (const Row row : {Row{200, 2}, Row{101, 2}, Row{100, 5}, Row{41, 5}, Row{40, 10}, Row{0, 10}}) {
    bar->currentHealth = row.health;
    EXPECT_EQ(stars->GetProbabilityActive(), row.chance) << row.health;
  }
}

TEST_F(LuckyItemManagerTest, TheQueriesSumTheActiveItemsAndAPauseDoesNotHoldTheirTime) {
  EXPECT_EQ(manager_->GetScoreBoost(), 1.0f) << "no controller";
  // The last two arguments are the active time in seconds and the score boost. Each item adds 1 to
  // the base of 1, giving 3 with both active, 2 once the star's second is over and 1 after the
  // boost's three seconds.
  LuckyItemController* stars = AddLuckyKind(*manager_, LuckyItemType::DerodEded, 1, 1);
  LuckyItemController* boosts = AddLuckyKind(*manager_, LuckyItemType::DerodEdedItemBoost, 3, 1);
  boosts->itemInfo.isNotLoseHpWhenTouchWrong = true;
  boosts->itemInfo.isNotLoseHPWhenMissNote = true;
  manager_->GenerateLuckyItem(LuckyItemType::DerodEded);
  manager_->GenerateLuckyItem(LuckyItemType::DerodEdedItemBoost);
  EXPECT_EQ(manager_->GetScoreBoost(), 1.0f) << "items in play but untouched";
  EXPECT_FALSE(manager_->IsNotLoseHpWhenTouchWrong());
  EXPECT_FALSE(manager_->IsNotLoseHpWhenMissNote());
  LuckyItem* star = NewestItem(*stars);
  LuckyItem* boost = NewestItem(*boosts);
  star->GetGameObject()->SetActive(true);
  boost->GetGameObject()->SetActive(true);
  star->OnActivate();
  boost->OnActivate();
  EXPECT_EQ(manager_->GetScoreBoost(), 3.0f);
  EXPECT_TRUE(manager_->IsNotLoseHpWhenTouchWrong());
  EXPECT_TRUE(manager_->IsNotLoseHpWhenMissNote());

  // Game time stands still from here on, so an activation that ends below can only have been timed
  // by a clock the pause does not stop.
  engine::Time::SetTimeScale(0);
  const double started = star->timeStartActivating;
  Step(30);
  // Comes half a second into the star's one second. Had it restarted the time, the star would last
  // until frame 90 and still be active at the check after frame 70.
  star->OnActivate();
  EXPECT_EQ(star->timeStartActivating, started) << "a second touch never restarts the time";
  Step(40);
  EXPECT_FALSE(star->isActivated) << "a paused second of real time ended the star's activation";
  EXPECT_EQ(manager_->GetScoreBoost(), 2.0f);
  EXPECT_TRUE(manager_->IsNotLoseHpWhenMissNote());
  Step(130);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(manager_->GetScoreBoost(), 1.0f);
  EXPECT_FALSE(manager_->IsNotLoseHpWhenTouchWrong());
  EXPECT_FALSE(manager_->IsNotLoseHpWhenMissNote());
}

TEST_F(LuckyItemManagerTest, ATouchTakesTheNearestItemToTheNotesEntryAndNeverAnActiveOne) {
  LuckyItemController* stars = AddLuckyKind(*manager_, LuckyItemType::DerodEded);
  LuckyItemController* boosts = AddLuckyKind(*manager_, LuckyItemType::DerodEdedItemBoost);
  manager_->GenerateLuckyItem(LuckyItemType::DerodEded);
  manager_->GenerateLuckyItem(LuckyItemType::DerodEdedItemBoost);
  LuckyItem* lower = NewestItem(*stars);
  LuckyItem* upper = NewestItem(*boosts);
  struct Row {
    bool rising;
    const LuckyItem* taken;
  };
  // The touch at y -2 is nearer to the upper item in both rows, so distance from the touch does
  // not decide. For falling notes the item with the smaller y is taken, for rising notes the one
  // with the greater y.
  for (const Row row : {Row{false, lower}, Row{true, upper}}) {
    for (LuckyItem* item : {lower, upper}) item->Init(item->itemInfo);
    lower->GetTransform()->SetPosition({1, -3, 4});
    upper->GetTransform()->SetPosition({1.5f, -1.5f, -2});
    ASSERT_TRUE(manager_->HandleTouch({1.2f, -2, 0}, row.rising)) << row.rising;
    EXPECT_TRUE(row.taken->isActivated) << row.rising;
    EXPECT_EQ(lower->isActivated + upper->isActivated, 1) << row.rising;
    // Cleared by hand so that the next row starts with two items free to be touched and its count
    // of 1 holds.
    for (LuckyItem* item : {lower, upper}) item->isActivated = false;
  }
  // An active item is passed over even while it is still started (the plain item never clears it).
  lower->OnActivate();
  // With one item active and the other not started, no item is left to take the touch.
  upper->isStarted = false;
  EXPECT_FALSE(manager_->HandleTouch({1.2f, -2, 0}, false));
}

TEST_F(LuckyItemManagerTest, TheTouchBoxIncludesItsEdgesAndIgnoresDepth) {
  LuckyItemController* stars = AddLuckyKind(*manager_, LuckyItemType::DerodEded);
  manager_->GenerateLuckyItem(LuckyItemType::DerodEded);
  LuckyItem* star = NewestItem(*stars);
  star->GetTransform()->SetPosition({1, 1, 0});
  star->offsetTouchX = 0.5f;
  star->offsetTouchY = 0.25f;
  struct Row {
    engine::Vector3 at;
    bool touched;
  };
  // The box reaches 0.5 sideways and 0.25 up and down from (1, 1), so it spans x 0.5 to 1.5 and y
  // 0.75 to 1.25. These edges are exact in binary floating point, so the edge rows do not hang on
  // rounding.
  for (const Row row : {Row{{0.5f, 0.75f, 0}, true}, Row{{1.5f, 1.25f, 99}, true}, Row{{1, 1, -50}, true},
                        Row{{0.49f, 1, 0}, false}, Row{{1.51f, 1, 0}, false}, Row{{1, 0.74f, 0}, false},
                        Row{{1, 1.26f, 0}, false}}) {
    EXPECT_EQ(star->IsTouched(row.at), row.touched) << row.at.x << " " << row.at.y << " " << row.at.z;
  }
  EXPECT_FALSE(manager_->HandleTouch({3, 1, 0}, false));
  EXPECT_FALSE(star->isActivated) << "a touch beside every item changes nothing";
}

}  // namespace
}  // namespace tapline::testing
