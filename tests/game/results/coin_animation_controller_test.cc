/*
 * Tests a controller that flies pooled coin objects from one position to another. The fixture sets
 * up an inactive prefab, two end points and the controller; a test calls PlayAnimation, steps the
 * world and reads the outcome from the controller's children and its pool's lists. Landed coins go
 * inactive and are used again, so counting launches takes the fixture's frame-by-frame watch and
 * not a count of objects.
 */
#include "game/results/coin_animation_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/core/game_object.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Vector3;

class CoinFlight : public engine::testing::WorldTest {
 protected:
  CoinFlight() {
    GameObject* prefab = GameObject::Create("Coin");
    // The prefab is not a child of the controller, so Made and Flying, which look at the children,
    // leave it out.
    prefab->SetActive(false);
    from_ = GameObject::Create("From")->GetTransform();
    to_ = GameObject::Create("To")->GetTransform();
    from_->SetPosition({-3, 0, 0});
    to_->SetPosition({4, 5, 0});
    coins_ = GameObject::Create("Coins")->AddComponent<CoinAnimationController>();
    coins_->coinPrefab = prefab;
    coins_->fromPosition = from_;
    coins_->toPosition = to_;
  }

  // Coin objects under the controller, and those of them in the air.
  int Made() const { return static_cast<int>(coins_->GetTransform()->ChildCount()); }
  int Flying() const {
    int flying = 0;
    for (int i = 0; i < Made(); ++i)
      flying += coins_->GetTransform()->GetChild(i)->GetGameObject()->ActiveSelf();
    return flying;
  }
  // Steps `seconds` of frames, counting the coins that set off on the way: [0] those near the default
  // start, [1] those near the low start of the overlap test.
  std::array<int, 2> StepCountingLaunches(double seconds) {
    std::array<int, 2> launched{};
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses no
    // frame; 0.2 s gives 12 frames at 60 a second.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
      Step();
      for (int i = 0; i < Made(); ++i) {
        engine::Transform* coin = coins_->GetTransform()->GetChild(i);
        const bool active = coin->GetGameObject()->ActiveSelf();
        // A coin has made one frame's way from its start when it is first seen in the air.
        if (active && !inAir_.count(coin)) ++launched[coin->Position().y < -3 ? 1 : 0];
        // A launch is a coin active now but absent from inAir_. Landing must erase it, or its next
        // flight would go uncounted; the set outlives the call, so a coin still flying at the end
        // of one call is not counted again by the next.
        if (active)
          inAir_.insert(coin);
        else
          inAir_.erase(coin);
      }
    }
    return launched;
  }
  engine::Transform* from_ = nullptr;
  engine::Transform* to_ = nullptr;
  CoinAnimationController* coins_ = nullptr;
  std::set<engine::Transform*> inAir_;
};

TEST_F(CoinFlight, NoCoinsFlyNothing) {
  coins_->PlayAnimation(0);
  coins_->PlayAnimation(-2);
  Step(60);
  EXPECT_EQ(Made(), 0);
}

TEST_F(CoinFlight, OneCoinLandsAndIsPooledHalfASecondLater) {
  coins_->PlayAnimation(1);
  Step();
  ASSERT_EQ(Made(), 1);
  EXPECT_EQ(Flying(), 1);
  // This makes 28 frames, about 0.47 s; the 3 below bring it to 31, about 0.52 s.
  Step(27);
  EXPECT_EQ(Flying(), 1) << "still in the air just before 0.5 s";
  Step(3);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(coins_->CoinPool().FreeList().size(), 1u);
  EXPECT_EQ(coins_->GetTransform()->GetChild(0)->Position(), to_->Position());
}

TEST_F(CoinFlight, TwentyCoinsReuseAHandfulOfObjects) {
  coins_->PlayAnimation(20);
  EXPECT_EQ(StepCountingLaunches(3.0)[0], 20);
  EXPECT_GE(Made(), 5);
  EXPECT_LE(Made(), 7);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(coins_->CoinPool().FreeList().size(), static_cast<size_t>(Made()));
  EXPECT_TRUE(coins_->CoinPool().InUseList().empty());
}

TEST_F(CoinFlight, OverlappingFlightsEachFlyAllTheirCoins) {
  // Starts at y -6 against y 0 for from_, so the -3 limit in StepCountingLaunches lies midway and
  // tells the flights apart.
  const Vector3 second{0, -6, 0};
  coins_->PlayAnimation(10);
  auto early = StepCountingLaunches(0.2);
  coins_->PlayAnimation(second, to_->Position(), 10);
  auto launched = StepCountingLaunches(2.5);
  const int fromFirst = early[0] + launched[0];
  const int fromSecond = early[1] + launched[1];
  EXPECT_EQ(fromFirst, 10);
  EXPECT_EQ(fromSecond, 10);
  EXPECT_EQ(Flying(), 0);
  EXPECT_LE(Made(), 12) << "the two flights share the pool";
}

TEST_F(CoinFlight, MovingTheTargetDoesNotRedirectCoins) {
  // Copied before the move, since to_ later reports the new place.
  const Vector3 target = to_->Position();
  coins_->PlayAnimation(3);
  Step(5);
  to_->SetPosition({100, 100, 0});
  Step(90);
  ASSERT_GT(Made(), 0);
  for (int i = 0; i < Made(); ++i) EXPECT_EQ(coins_->GetTransform()->GetChild(i)->Position(), target);
}

}  // namespace
}  // namespace tapline
