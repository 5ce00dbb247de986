#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/net/remote/coin_boost_list.h"
#include "game/rewards/coins/coin_reward_info.h"

// The coin boost list of the remote configuration: any text is a list of multipliers of 1 or more or a
// refusal, and every bar position of an accepted list picks one of its entries and gives no negative
// extra coins.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::Result<std::vector<float>> rates = tapline::ParseCoinBoostList(text);
  if (!rates) return 0;
  const int count = static_cast<int>(rates->size());
  for (float rate : *rates)
    if (!std::isfinite(rate) || rate < 1) std::abort();
  for (float v : {0.0f, 0.25f, 6.0f / 13, 0.5f, 0.999f, 1.0f}) {
    const int i = tapline::CoinRewardInfo::RateIndex(v, count);
    if (i < 0 || i >= count) std::abort();
    for (int coins : {0, 1, 15, 100, 1 << 30})
      if (tapline::CoinRewardInfo::ExtraCoins((*rates)[static_cast<size_t>(i)], coins) < 0) std::abort();
  }
  return 0;
}
