#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "game/storage/ads_banner_storage.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

// 1,000 banners spread over the five placement kinds, every third one clicked.
CloudAdsBannerCollection ThousandBanners() {
  const char* kinds[] = {"home-banner", "home-fullscreen", "support", "force-update", "local"};
  CloudAdsBannerCollection list;
  for (int i = 0; i < 1000; ++i) {
    RawCloudAdsBanner raw;
    raw.id = "banner-" + std::to_string(i);
    raw.adsId = kinds[i % 5];
    raw.text = "Banner " + std::to_string(i) + "\\nTap to play";
    raw.url = "https://store.tapline.example/details?id=com.tapline.game" + std::to_string(i);
    raw.imageUrl = "https://cdn.tapline.example/icons/" + std::to_string(i) + ".png";
    raw.gamePackageIds = {"com.tapline.game"};
    list.banners.push_back(raw);
  }
  return list;
}

// What a placement fill costs: the four server-fed kinds ordered, each reading its clicked flags.
void BM_HouseBannersOrderFourKinds(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  const CloudAdsBannerCollection list = ThousandBanners();
  for (size_t i = 0; i < list.banners.size(); i += 3)
    StorageRegistry::Instance().AdsBanners().MarkClicked(list.banners[i].id);
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.GetOrderedBanners<FullscreenCloudAdsBanner>());
    benchmark::DoNotOptimize(list.GetOrderedBanners<HomeCloudAdsBanner>());
    benchmark::DoNotOptimize(list.GetOrderedBanners<SupportCloudAdsBanner>());
    benchmark::DoNotOptimize(list.GetOrderedBanners<ForceUpdateCloudAdsBanner>());
  }
  // Each kind converts the whole list and reads the clicked flag of its own banners.
  state.SetItemsProcessed(state.iterations() * 4 * static_cast<int64_t>(list.banners.size()));
}
BENCHMARK(BM_HouseBannersOrderFourKinds);

// One view counted when 100 counters are stored: the read, the count and the write back.
void BM_HouseBannersCountAtHundredCounters(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  IAdsBannerStorage& storage = StorageRegistry::Instance().AdsBanners();
  std::vector<std::string> ids;
  for (int i = 0; i < 100; ++i) ids.push_back("banner-" + std::to_string(i));
  storage.CountViews(ids);
  const std::vector<std::string> one{"banner-50", "banner-99", ""};
  for (auto _ : state) storage.CountViews(one);
}
BENCHMARK(BM_HouseBannersCountAtHundredCounters);

// Saving and loading the cached list of 1,000 banners.
void BM_HouseBannersCacheThousand(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  IAdsBannerStorage& storage = StorageRegistry::Instance().AdsBanners();
  const CloudAdsBannerCollection list = ThousandBanners();
  for (auto _ : state) {
    storage.SaveCachedBanners(list);
    benchmark::DoNotOptimize(storage.LoadCachedBanners());
  }
}
BENCHMARK(BM_HouseBannersCacheThousand);

}  // namespace
}  // namespace tapline
