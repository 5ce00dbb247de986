// The weighted draw: percentage ranges, the value each prize takes, refused gachas and the odds over many
// draws; and what a prize cell shows.
#include "game/rewards/gacha/gacha_drawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "game/rewards/gacha/gacha_reward_item_ui.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// Tests share one gacha that Gacha() rebuilds in place and returns by reference, so gacha_ and a
// returned reference are the same object. Its prizes hold raw pointers into rewards_ and to item_,
// which the fixture owns.
class GachaDrawerTest : public engine::testing::WorldTest {
 protected:
  // A gacha of one prize per weight, prize k giving reward "r<k>".
  GachaMaster& Gacha(const std::vector<float>& weights) {
    // The refused-gacha test looks for this id in the error message. The draw item is set again at
    // each call because that test clears it; the cost is not reset and carries over from the
    // previous use.
    gacha_.id = "test";
    gacha_.itemRequire = &item_;
    // The prizes go before the rewards they point to, so the list does not hold pointers to freed
    // rewards in between.
    gacha_.listRewards.clear();
    rewards_.clear();
    for (size_t k = 0; k < weights.size(); ++k) {
      // Each reward lives behind a unique_ptr, so the pointer put into the prize stays valid when
      // the vector grows. The reference itself holds only until the next emplace_back and is used
      // within this pass.
      auto& reward = rewards_.emplace_back(
          std::make_unique<RewardData>("r" + std::to_string(k), RewardType::GET_COIN, 10));
      GachaRewardMaster prize;
      prize.name = "p" + std::to_string(k);
      prize.reward = reward.get();
      prize.weight = weights[k];
      gacha_.listRewards.push_back(prize);
    }
    return gacha_;
  }
  int IndexAt(float value) const {
    // PrizeAt returns a pointer into listRewards, so subtracting the start of the list gives the
    // prize's index. No prize becomes -1, which no row expects.
    const GachaRewardMaster* prize = GachaDrawer::PrizeAt(gacha_, value);
    return prize ? static_cast<int>(prize - gacha_.listRewards.data()) : -1;
  }

  GachaDrawer drawer_;
  ItemMaster item_;
  GachaMaster gacha_;
  std::vector<std::unique_ptr<RewardData>> rewards_;
};

TEST_F(GachaDrawerTest, RangesLieBackToBackByWeightAndAValueTakesTheFirstRangeHoldingIt) {
  // Weights 1, 1, 2 sum to 4, so the ranges end at 25, 50 and 100 percent. An end belongs to its
  // own range: 25 takes prize 0, and 25.001 is the first listed value to take prize 1.
  struct Row {
    std::vector<float> weights;
    std::vector<float> ends;  // probTo of each prize
    std::vector<std::pair<float, int>> draws;
  };
  const Row rows[] = {
      {{1, 1, 2}, {25, 50, 100}, {{0, 0}, {25, 0}, {25.001f, 1}, {50, 1}, {100, 2}}},
      {{1, 2, 3, 4}, {10, 30, 60, 100}, {{10, 0}, {30, 1}, {59.9f, 2}, {60, 2}, {60.1f, 3}}},
      {{0, 3}, {0, 100}, {{0, 0}, {0.0001f, 1}, {100, 1}}},
      {{3, 0}, {100, 100}, {{100, 0}, {0, 0}}},
      {{1, 1, 1}, {100.0f / 3, 200.0f / 3, 100.0000076f}, {{100, 2}}},
      // The last range ends a rounding step below 100: the value 100 takes the last prize of some chance.
      {{1, 4, 4, 2}, {1 / 11.0f * 100, 5 / 11.0f * 100, 9 / 11.0f * 100, 99.9999924f}, {{100, 3}}},
      // Past the ranges, a trailing zero weight is passed over.
      {{1, 4, 4, 2, 0},
       {1 / 11.0f * 100, 5 / 11.0f * 100, 9 / 11.0f * 100, 99.9999924f, 99.9999924f},
       {{100, 3}, {99.9999924f, 3}}},
  };
  for (const Row& row : rows) {
    GachaMaster& gacha = Gacha(row.weights);
    drawer_.CalculateProbRanges(gacha);
    float from = 0;
    for (size_t k = 0; k < row.ends.size(); ++k) {
      // The start is compared exactly with the previous end, since even a rounding step between
      // them would leave values that belong to no prize. The end gets a tolerance because the
      // table's figures are worked out in another order.
      EXPECT_EQ(gacha.listRewards[k].probFrom, from) << row.weights.size() << " prize " << k;
      EXPECT_NEAR(gacha.listRewards[k].probTo, row.ends[k], 1e-4) << row.weights.size() << " prize " << k;
      from = gacha.listRewards[k].probTo;
    }
    for (const auto& [value, index] : row.draws)
      EXPECT_EQ(IndexAt(value), index) << "weights of " << row.weights.size() << " at " << value;
  }
  // The single-precision sums, exactly.
  Gacha({1, 1, 1});
  // The loop's tolerance of 1e-4 cannot tell these sums from 100, so the rounding is pinned here:
  // three equal weights end one float step above 100, and 1, 4, 4, 2 one step below. The second
  // case is what makes a drawn value of 100 fall past the last range.
  drawer_.CalculateProbRanges(gacha_);
  EXPECT_EQ(gacha_.listRewards[2].probTo, 100.0000076f);
  EXPECT_GT(gacha_.listRewards[2].probTo, 100.0f);
  Gacha({1, 4, 4, 2});
  drawer_.CalculateProbRanges(gacha_);
  EXPECT_LT(gacha_.listRewards[3].probTo, 100.0f);
}

TEST_F(GachaDrawerTest, AChangedWeightTakesEffectAtTheNextDrawAndTheRangesStayUntilThen) {
  GachaMaster& gacha = Gacha({1, 1});
  ASSERT_NE(drawer_.DrawReward(gacha), nullptr);
  // The draw itself recalculates the ranges, so no separate call is needed: weights 1 and 1 put
  // the first end at 50. After the change to 3 it stays there until the next draw moves it to 3 /
  // 4, or 75.
  EXPECT_EQ(gacha.listRewards[0].probTo, 50);
  gacha.listRewards[0].weight = 3;
  EXPECT_EQ(gacha.listRewards[0].probTo, 50) << "written by draws only";
  ASSERT_NE(drawer_.DrawReward(gacha), nullptr);
  EXPECT_EQ(gacha.listRewards[0].probTo, 75);
}

TEST_F(GachaDrawerTest, AGachaThatCannotAlwaysYieldAPrizeIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* name;
    std::vector<float> weights;
    int cost;
    bool item;
  };
  const Row rows[] = {
      {"no prize", {}, 5, true},
      {"all weights 0", {0, 0}, 5, true},
      {"a negative weight", {3, -1}, 5, true},
      {"a weight not a number", {1, nan}, 5, true},
      {"an endless weight", {1, inf}, 5, true},
      {"a negative cost", {1}, -5, true},
      {"no draw item", {1}, 5, false},
  };
  for (const Row& row : rows) {
    GachaMaster& gacha = Gacha(row.weights);
    // Set after Gacha(), which does not touch the cost. The last row leaves 5 here, which the
    // check after the loop relies on.
    gacha.numItemPerRound = row.cost;
    if (!row.item) gacha.itemRequire = nullptr;
    const engine::Status drawable = GachaDrawer::CheckDrawable(gacha);
    EXPECT_FALSE(drawable) << row.name;
    // The message has to name the gacha by its id, so that a log tells which one has bad data.
    EXPECT_NE(drawable.ErrorMessage().find("test"), std::string::npos) << row.name;
    EXPECT_EQ(drawer_.DrawReward(gacha), nullptr) << row.name;
  }
  GachaMaster& gacha = Gacha({1});
  // The field accepts an ItemMaster, so the type system does not catch this. The cost is still 5
  // and the item was set again, which leaves the reward as the sole reason for the refusal.
  gacha.listRewards[0].reward = &item_;
  EXPECT_FALSE(GachaDrawer::CheckDrawable(gacha)) << "a prize that is no reward";
  Gacha({0, 1});
  // Zero is the lowest cost accepted, where -5 was refused. A zero weight is accepted too, as long
  // as another prize brings the total above 0.
  gacha_.numItemPerRound = 0;
  EXPECT_TRUE(GachaDrawer::CheckDrawable(gacha_)) << "a free draw with one zero-weight prize";
}

// Many draws from the shared generator: each prize's share within half a point of its weight's, a
// chi-square under the 0.1 % bound for three degrees of freedom, and no draw of a zero weight.
TEST_F(GachaDrawerTest, TheOddsOfManyDrawsMatchTheWeights) {
  // With this many draws the standard deviation of a share is about 0.0011 at most, so the
  // half-point tolerance is more than four deviations wide. Both weight lists have four prizes of
  // some chance, which gives the three degrees of freedom.
  constexpr int kDraws = 200'000;
  constexpr double kChiSquareBound = 16.27;
  for (const std::vector<float>& weights :
       {std::vector<float>{1, 2, 3, 4, 0}, std::vector<float>{1, 4, 4, 2}}) {
    double total = 0;
    for (float w : weights) total += w;
    for (uint32_t seed : {1u, 2u, 3u}) {
      GachaMaster& gacha = Gacha(weights);
      // Fixed seeds make the draws repeatable, so a failure comes back on the next run.
      engine::Random::InitState(seed);
      std::vector<int> counts(weights.size());
      for (int i = 0; i < kDraws; ++i) {
        const RewardData* reward = drawer_.DrawReward(gacha);
        ASSERT_NE(reward, nullptr);
        // The reward's id carries its prize index: "r3" without its first letter is 3, the slot to
        // count in.
        ++counts[std::stoi(reward->id.substr(1))];
      }
      double chiSquare = 0;
      for (size_t k = 0; k < weights.size(); ++k) {
        const double expected = weights[k] / total;
        EXPECT_NEAR(counts[k] / double(kDraws), expected, 0.005) << "seed " << seed << " prize " << k;
        // A zero weight must have no draws at all, and it has to leave the loop here because its
        // expected count of 0 would be a divisor below.
        if (weights[k] == 0) {
          EXPECT_EQ(counts[k], 0) << "seed " << seed;
          continue;
        }
        const double diff = counts[k] - expected * kDraws;
        // Weight 4 of 10 expects 80,000 draws; a count of 80,400 would add 400 * 400 / 80,000 = 2
        // to the sum.
        chiSquare += diff * diff / (expected * kDraws);
      }
      EXPECT_LT(chiSquare, kChiSquareBound) << "seed " << seed << ", " << weights.size() << " prizes";
    }
  }
}

TEST_F(GachaDrawerTest, ACellShowsItsPrizeAmountAndTintKeepingItsPictureWithoutABackground) {
  engine::GameObject* object = engine::GameObject::Create("Cell");
  auto* cell = object->AddComponent<GachaRewardItemUI>();
  const auto image = [&](const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::UiImage>();
  };
  cell->icon = image("Icon");
  cell->backgroundImg = image("Background");
  cell->selected = image("Selected");
  cell->numText = engine::GameObject::Create("Num")->AddComponent<engine::UiText>();
  // The sprites are owned here and handed to the cell as raw pointers, so they stay in scope until
  // the last check.
  auto own = engine::Sprite::Owning(std::make_unique<engine::Texture2D>(4, 4));
  auto prize = engine::Sprite::Owning(std::make_unique<engine::Texture2D>(4, 4));
  auto rare = engine::Sprite::Owning(std::make_unique<engine::Texture2D>(4, 4));
  cell->backgroundImg->SetSprite(own.get());
  // The same cell is filled four times, so each call must replace the earlier text. Amounts below
  // 1 give an empty label, while 1 still shows "x1".
  for (const auto& [num, shown] :
       {std::pair{0, ""}, std::pair{-3, ""}, std::pair{1, "x1"}, std::pair{250, "x250"}}) {
    cell->SetInfo("coins", prize.get(), num);
    EXPECT_EQ(cell->numText->Text(), shown) << num;
  }
  EXPECT_EQ(cell->rewardId, "coins");
  EXPECT_EQ(cell->icon->GetSprite(), prize.get());
  const engine::Color tint{1, 0.8f, 0.5f, 1};
  // A null sprite leaves the picture alone but the tint is still applied. The second call then
  // replaces both, so the earlier tint does not linger.
  cell->SetBackground(nullptr, tint);
  EXPECT_EQ(cell->backgroundImg->GetSprite(), own.get());
  EXPECT_EQ(cell->backgroundImg->GetColor(), tint);
  cell->SetBackground(rare.get(), {1, 1, 1, 1});
  EXPECT_EQ(cell->backgroundImg->GetSprite(), rare.get());
  EXPECT_EQ(cell->backgroundImg->GetColor(), (engine::Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace tapline::testing
