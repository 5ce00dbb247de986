/*
 * Checks that a gacha can be drawn, lays its prizes along a percentage scale by weight and picks
 * the one under a random value. DrawReward runs these steps in order, and the check must come
 * first: the later ones divide by the total weight and dereference the chosen prize without
 * testing either.
 */
#include "game/rewards/gacha/gacha_drawer.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/debug_logger.h"

namespace tapline {
namespace {

const RewardData* RewardOf(const GachaRewardMaster& prize) {
  return dynamic_cast<const RewardData*>(prize.reward.Get());
}

}  // namespace

engine::Status GachaDrawer::CheckDrawable(const GachaMaster& gacha) {
  const auto refuse = [&](const std::string& why) {
    return engine::Status(engine::Error{"gacha " + gacha.id + " cannot be drawn: " + why});
  };
  if (!gacha.itemRequire) return refuse("it names no draw item");
  if (gacha.numItemPerRound < 0) return refuse("its cost is negative");
  if (gacha.listRewards.empty()) return refuse("it has no prize");
  double total = 0;
  for (const GachaRewardMaster& prize : gacha.listRewards) {
    if (!RewardOf(prize)) return refuse("prize " + prize.name + " is no reward");
    // NaN needs the isfinite test, because NaN < 0 is false.
    if (!std::isfinite(prize.weight) || prize.weight < 0)
      return refuse("prize " + prize.name + " has a weight that is not a number of 0 or more");
    total += prize.weight;
  }
  // Tested as float because the ranges are computed with a float total: two weights of 3e38 add up
  // to a finite double but exceed what a float holds.
  if (!(static_cast<float>(total) > 0) || !std::isfinite(static_cast<float>(total)))
    return refuse("its weights add up to no chance");
  return engine::OkStatus();
}

// Weights 1, 1 and 2 total 4 and give the ranges 0 to 25, 25 to 50 and 50 to 100.
void GachaDrawer::CalculateProbRanges(GachaMaster& gacha) const {
  double sum = 0;
  for (const GachaRewardMaster& prize : gacha.listRewards) sum += prize.weight;
  const float total = static_cast<float>(sum);
  float running = 0;
  for (GachaRewardMaster& prize : gacha.listRewards) {
    prize.probFrom = running;
    const float share = prize.weight / total;
    const float percent = share * 100.0f;
    running = running + percent;
    prize.probTo = running;
  }
}

const GachaRewardMaster* GachaDrawer::PrizeAt(const GachaMaster& gacha, float value) {
  // Neighbours share a bound, and the earlier prize gets it: with bounds 25 and 50, a value of
  // exactly 25 goes to the first.
  for (const GachaRewardMaster& prize : gacha.listRewards)
    if (prize.probFrom <= value && value <= prize.probTo) return &prize;
  // Searched from the back, passing over prizes of weight 0, so that rounding can't hand out one
  // that has no chance.
  for (auto prize = gacha.listRewards.rbegin(); prize != gacha.listRewards.rend(); ++prize)
    if (prize->weight > 0) return &*prize;
  return nullptr;
}

const RewardData* GachaDrawer::DrawReward(GachaMaster& gacha) const {
  DebugLogger::Log("DRAW GACHA :: " + gacha.id);
  if (const engine::Status drawable = CheckDrawable(gacha); !drawable) {
    engine::Log::Error("[Gacha] " + drawable.ErrorMessage());
    return nullptr;
  }
  CalculateProbRanges(gacha);
  const float value = engine::Random::Range(0.0f, 100.0f);
  DebugLogger::Log("PROB RAND = " + DebugLogger::TextOf(value));
  // Dereferenced without a test: CheckDrawable has established a total above 0, hence a prize of
  // positive weight, and that each prize is a RewardData.
  const RewardData* reward = RewardOf(*PrizeAt(gacha, value));
  DebugLogger::Log("Reward result = " + reward->id);
  return reward;
}

}  // namespace tapline
