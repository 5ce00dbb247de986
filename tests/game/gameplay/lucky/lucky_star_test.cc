/*
 * Runs the two kinds of lucky star inside the composed game scene and follows them from generation
 * to the moment they hide. The fixture takes the manager and both controllers from the scene; a
 * test generates a star directly on its controller, then drives it by frames, by beats or by a
 * touch, and compares its place, scale and flags. Stars are reused, so many tests change a star's
 * fields and call Init again, which puts it back at its start under the new settings. Timings are
 * counted in frames of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/gameplay/lucky/derod_eded_boost_item.h"
#include "game/gameplay/lucky/derod_eded_item.h"
#include "game/gameplay/lucky/lucky_item_manager.h"
#include "game/gameplay/lucky/lucky_star_motion.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/lucky/lucky_test_support.h"

namespace tapline::testing {
namespace {

// Play of the composed game scene, whose lucky items are the game's own; the lane camera draws, so the
// stars can find the health bar's end on the screen.
class LuckyStarTest : public HeldPlay {
 protected:
  LuckyStarTest() {
    scene_.camera->SetEnabled(true);
    manager_ = LuckyItemManager::ins.Get();
    stars_ = manager_->GetListLuckyItemsByType(LuckyItemType::DerodEded);
    boosts_ = manager_->GetListLuckyItemsByType(LuckyItemType::DerodEdedItemBoost);
  }
  // The time scale is global, so it is put back here even when a test stops early during its
  // pause.
  ~LuckyStarTest() override { engine::Time::SetTimeScale(1); }

  // Asks the controller directly, without going through the manager. The cast gives null when the
  // newest item is of another class.
  DerodEdedItem* NewStar() {
    stars_->GenerateItem();
    Step();  // its first frame takes the beat and the fall speed
    return dynamic_cast<DerodEdedItem*>(NewestItem(*stars_));
  }
  DerodEdedBoostItem* NewBoostStar() {
    boosts_->GenerateItem();
    Step();
    return dynamic_cast<DerodEdedBoostItem*>(NewestItem(*boosts_));
  }
  // Worked out anew at each call. A failed lookup is recorded as a test failure, but the test goes
  // on with the vector as it was left.
  engine::Vector3 BarEnd() const {
    engine::Vector3 end;
    EXPECT_TRUE(HealthBarEndInWorld(*controller_, end));
    return end;
  }

  LuckyItemManager* manager_ = nullptr;
  LuckyItemController* stars_ = nullptr;
  LuckyItemController* boosts_ = nullptr;
};

TEST_F(LuckyStarTest, AStarHopsToANeighbourLaneFromEachLane) {
  engine::Random::InitState(3);
  DerodEdedItem* star = NewStar();
  ASSERT_NE(star, nullptr);
  for (int from = 0; from < 4; ++from) {
    std::set<int> reached;
    for (int hop = 0; hop < 40; ++hop) {
      // Each hop starts from the same lane again, so forty tries collect the lanes reachable from
      // this one instead of a random walk.
      star->currentLane = from;
      // Cleared so that the speed read below comes from this hop: positive towards a higher lane,
      // negative towards a lower one.
      star->moveVelocity.x = 0;
      star->ChangeLane();
      reached.insert(star->currentLane);
      EXPECT_EQ(star->targetPosX, kLaneX[static_cast<size_t>(star->currentLane)]);
      EXPECT_EQ(star->moveVelocity.x,
                star->currentLane > from ? star->speedChangeLane : -star->speedChangeLane);
    }
    // The outer lanes have a single neighbour, so from 0 and 3 a star can only turn inwards.
    const std::set<int> expected = from == 0   ? std::set<int>{1}
                                   : from == 3 ? std::set<int>{2}
                                               : std::set<int>{from - 1, from + 1};
    EXPECT_EQ(reached, expected) << "from lane " << from;
  }
}

TEST_F(LuckyStarTest, BeatsBetweenHopsCountFromInitAndLandscapeStarsFallStraight) {
  struct Row {
    int every;
    GameMode mode;
    // Which of eight beats hop ('h') and which do not ('.').
    const char* hops;
  };
  // Every fourth beat means beats 4 and 8 of the eight. A setting of 0 behaves like 1, a hop on
  // each beat, and the landscape modes do not hop even at 1.
  for (const Row& row :
       {Row{0, GameMode::FreePlay, "hhhhhhhh"}, Row{1, GameMode::FreePlay, "hhhhhhhh"},
        Row{4, GameMode::FreePlay, "...h...h"}, Row{1, GameMode::FreePlayLandscape, "........"},
        Row{1, GameMode::FreePlayNoteUpLandscape, "........"}}) {
    DerodEdedItem* star = NewStar();
    star->numBpmChangeLane = row.every;
    star->gameMode = row.mode;
    // The beat count starts at Init, so the new settings must be in place before it; the frame run
    // by NewStar then cannot shift the pattern.
    star->Init(star->itemInfo);
    std::string hops;
    for (int beat = 0; beat < 8; ++beat) {
      const int lane = star->currentLane;
      // No frames run between these beats, so the sideways speed of the last hop has to be cleared
      // by hand.
      star->moveVelocity.x = 0;
      star->Tick(120, 0);
      hops += star->currentLane != lane ? 'h' : '.';
    }
    EXPECT_EQ(hops, row.hops) << row.every << " " << engine::EnumToName(row.mode);
    // Ending the star frees it for the next row's request.
    star->End();
  }
}

TEST_F(LuckyStarTest, AStarFallsAtTwiceTheNoteSpeedLeavesBelowTheFloorAndIsReused) {
  DerodEdedItem* star = NewStar();
  ASSERT_NE(star, nullptr);
  EXPECT_FLOAT_EQ(star->moveVelocity.y, -2 * controller_->boxSpeed);
  // The frame run by NewStar has already moved the star, so Init takes it back to the top before
  // its start is measured.
  star->Init(star->itemInfo);
  const engine::Vector3 start = star->GetTransform()->Position();
  EXPECT_EQ(start.y, star->defaultPosY);
  EXPECT_EQ(start.x, kLaneX[static_cast<size_t>(star->currentLane)]);
  star->numBpmChangeLane = 1000;  // no hop meanwhile
  Step(30);
  // Half a second at twice the note speed covers a distance of exactly one boxSpeed.
  EXPECT_NEAR(star->GetTransform()->Position().y, start.y - controller_->boxSpeed, 0.05f);

  engine::Time::SetTimeScale(0);
  const float paused = star->GetTransform()->Position().y;
  Step(30);
  EXPECT_EQ(star->GetTransform()->Position().y, paused) << "a pause holds the fall";
  engine::Time::SetTimeScale(1);

  // The frame limit turns a star that stays in play into a failed check instead of an endless
  // loop.
  for (int frame = 0; frame < 600 && star->isStarted; ++frame) Step();
  EXPECT_FALSE(star->isStarted);
  EXPECT_FALSE(star->GetGameObject()->ActiveSelf());
  EXPECT_LT(star->GetTransform()->Position().y, DerodEdedItem::kLeaveBelowY);
  stars_->GenerateItem();
  EXPECT_EQ(stars_->luckyItems.size(), 1u) << "the fallen star is taken again";
  EXPECT_TRUE(star->GetGameObject()->ActiveSelf());
}

TEST_F(LuckyStarTest, ACaughtStarFliesToTheBarPulsesWhileActiveAndThenHides) {
  DerodEdedItem* star = NewStar();
  star->GetTransform()->SetPosition({kLaneX[1], kPerfectY, 0});
  ASSERT_TRUE(manager_->HandleTouch({kLaneX[1], kPerfectY, 0}, false));
  // The flight's target is taken as the star is caught.
  const engine::Vector3 end = BarEnd();
  EXPECT_FALSE(star->isStarted);
  EXPECT_FALSE(manager_->HandleTouch({kLaneX[1], kPerfectY, 0}, false)) << "a caught star takes no touch";
  // Forty frames are enough for the flight to end, at a resting place 0.5 to the right of the
  // bar's end.
  Step(40);
  const engine::Vector3 at = star->GetTransform()->Position();
  EXPECT_NEAR(at.x, end.x + 0.5f, 0.01f);
  EXPECT_NEAR(at.y, end.y, 0.01f);
  // The starting values lie outside the expected range of 0.5 to 0.7, on the wrong sides, so the
  // first samples replace them.
  float smallest = 1, largest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    smallest = std::min(smallest, star->GetTransform()->LocalScale().x);
    largest = std::max(largest, star->GetTransform()->LocalScale().x);
  }
  EXPECT_NEAR(smallest, 0.5f, 0.02f);
  EXPECT_NEAR(largest, 0.7f, 0.02f);
  EXPECT_EQ(manager_->GetScoreBoost(), 1 + stars_->itemInfo.scoreBoostRate);
  // This wait starts 100 frames after the catch, so the whole active time is over by its end.
  Step(static_cast<int>(stars_->itemInfo.timeActivating * 60));
  EXPECT_FALSE(star->GetGameObject()->ActiveSelf());
  EXPECT_EQ(manager_->GetScoreBoost(), 1.0f);
  stars_->GenerateItem();
  EXPECT_EQ(star->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1)) << "a reused star starts whole";
}

TEST_F(LuckyStarTest, TheBoostStarWaitsByTheBarBlinkingWithAHandThatStopsAfterTenBounces) {
  struct Row {
    GameMode mode;
    float right, down;
  };
  // The offsets are measured from the bar's end: right is added to x and down is taken off y. Both
  // landscape modes stand further right, and one mode stands below the bar.
  for (const Row& row :
       {Row{GameMode::FreePlay, 0.5f, 0}, Row{GameMode::FreePlayLandscape, 1.5f, 0},
        Row{GameMode::FreePlayNoteUpLandscape, 1.5f, 0}, Row{GameMode::RiduzIvuFreePlay, 0.5f, 0.8f}}) {
    // The first row creates the star and the later ones take the same star again, so Init alone
    // must move it to each mode's place.
    DerodEdedBoostItem* star = boosts_->luckyItems.empty()
                                   ? NewBoostStar()
                                   : dynamic_cast<DerodEdedBoostItem*>(NewestItem(*boosts_));
    star->gameMode = row.mode;
    star->Init(star->itemInfo);
    const engine::Vector3 end = BarEnd();
    const engine::Vector3 at = star->GetTransform()->Position();
    EXPECT_NEAR(at.x, end.x + row.right, 0.01f) << engine::EnumToName(row.mode);
    EXPECT_NEAR(at.y, end.y - row.down, 0.01f) << engine::EnumToName(row.mode);
    EXPECT_EQ(star->GetTransform()->LocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
  }
  DerodEdedBoostItem* star = dynamic_cast<DerodEdedBoostItem*>(NewestItem(*boosts_));
  EXPECT_TRUE(star->iconOff->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(star->iconOn->GetGameObject()->ActiveSelf());
  Step(30);
  EXPECT_LT(star->iconOff->GetColor().a, 0.9f) << "blinking";
  EXPECT_TRUE(star->iconHand->GetGameObject()->ActiveSelf());
  // Ten bounces of 0.6 seconds last 360 frames. With the 30 already run this reaches frame 350,
  // just before the end, and the next 20 go past it to 370.
  Step(static_cast<int>(DerodEdedBoostItem::kHandBounces * 0.6f * 60) - 40);
  EXPECT_TRUE(star->iconHand->GetGameObject()->ActiveSelf()) << "still bouncing";
  Step(20);
  EXPECT_FALSE(star->iconHand->GetGameObject()->ActiveSelf());
  // Two samples 20 frames apart must differ, which shows that the blinking does not stop with the
  // hand.
  const float alpha = star->iconOff->GetColor().a;
  Step(20);
  EXPECT_NE(star->iconOff->GetColor().a, alpha) << "the star blinks on";
}

TEST_F(LuckyStarTest, ATappedBoostStarLightsUpOnceAndHidesWhenItsTimeIsOver) {
  DerodEdedBoostItem* star = NewBoostStar();
  // Fires the tap's event directly, so no screen position is involved.
  star->tap->onTap.Invoke();
  EXPECT_TRUE(star->isActivated);
  EXPECT_FALSE(star->isStarted);
  EXPECT_FALSE(star->tap->Enabled());
  EXPECT_TRUE(star->iconOn->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(star->iconOff->GetGameObject()->ActiveSelf());
  const double started = star->timeStartActivating;
  Step(10);
  // A second activation ten frames later must leave the start time alone, or the star would
  // outlast the wait below.
  star->OnActivate();
  EXPECT_EQ(star->timeStartActivating, started);
  EXPECT_TRUE(manager_->IsNotLoseHpWhenTouchWrong());
  // Ten frames of the active time are already gone, so a full length from here ends after it.
  Step(static_cast<int>(boosts_->itemInfo.timeActivating * 60));
  EXPECT_FALSE(star->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(manager_->IsNotLoseHpWhenTouchWrong());
}

}  // namespace
}  // namespace tapline::testing
