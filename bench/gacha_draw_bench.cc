/*
 * Times a single weighted draw from a large gacha that is built once, before the loop.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/gacha/gacha_master.h"
#include "game/rewards/gacha/gacha_drawer.h"

namespace tapline {
namespace {

constexpr int kPrizes = 1000;

// One draw of a gacha of 1,000 prizes of varied weights: the ranges are computed afresh and searched.
void BM_DrawRewardOver1000Prizes(benchmark::State& state) {
  engine::World world;
  engine::PlayerPrefs::Use(nullptr);
  ItemMaster item;
  item.id = "ticket";
  GachaMaster gacha;
  gacha.id = "bench";
  gacha.itemRequire = &item;
  // Owns the rewards, while the prizes hold plain pointers to them, so it must live as long as
  // draws are made. Growing the vector does not move the rewards themselves.
  std::vector<std::unique_ptr<RewardData>> rewards;
  for (int i = 0; i < kPrizes; ++i) {
    rewards.push_back(std::make_unique<RewardData>("prize-" + std::to_string(i), RewardType::GET_COIN, 10));
    GachaRewardMaster prize;
    prize.reward = rewards.back().get();
    // Weights cycle from 1 to 7 and add up to 3,997.
    prize.weight = static_cast<float>(1 + i % 7);
    gacha.listRewards.push_back(prize);
  }
  const GachaDrawer drawer;
  for (auto _ : state) benchmark::DoNotOptimize(drawer.DrawReward(gacha));
}
BENCHMARK(BM_DrawRewardOver1000Prizes);

}  // namespace
}  // namespace tapline
