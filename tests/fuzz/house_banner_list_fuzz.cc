#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/date_time.h"
#include "game/storage/ads_banner_storage.h"
#include "game/storage/house_banners/cloud_ads_banner.h"
#include "game/storage/house_banners/cloud_ads_banner_collection.h"
#include "game/storage/storage_registry.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

size_t Ordered(const tapline::CloudAdsBannerCollection& list) {
  size_t total = 0;
  total += list.GetOrderedBanners<tapline::FullscreenCloudAdsBanner>().size();
  total += list.GetOrderedBanners<tapline::HomeCloudAdsBanner>().size();
  total += list.GetOrderedBanners<tapline::SupportCloudAdsBanner>().size();
  for (const auto& update : list.GetOrderedBanners<tapline::ForceUpdateCloudAdsBanner>()) {
    (void)update->IsUpdateRequired();
    ++total;
  }
  return total;
}

// Every way the controller and the views look at a list.
void Walk(const tapline::CloudAdsBannerCollection& list) {
  const std::vector<std::unique_ptr<tapline::CloudAdsBanner>> all = list.All();
  Check(all.size() <= list.banners.size());  // a banner that cannot be converted is only left out
  for (const auto& banner : all) {
    Check(banner != nullptr);
    (void)banner->GetTargetPackageId();
    (void)banner->TargetsThisApp();
    (void)banner->IsNotClicked();
  }
  Check(Ordered(list) <= all.size());
  (void)list.Expired();
}

}  // namespace

// The house-banner list is outside input twice: the service's answer, and the cached copy in the
// preferences (which anything may have edited), as are the stored counters and the counters' sending date.
// Any text gives a list or an error; a list read walks every placement; a list saved reads back with the
// same banners and date; and the same text stored under each key reads as data or as absent, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready =
      (engine::Log::SetMinimumLevel(engine::LogLevel::kNone), engine::PlayerPrefs::Use(nullptr), true);
  Check(ready);
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::PlayerPrefs::DeleteAll();
  tapline::IAdsBannerStorage& storage = tapline::StorageRegistry::Instance().AdsBanners();

  // The service's answer, then that answer cached and read back.
  if (engine::Result<tapline::CloudAdsBannerCollection> answer =
          engine::FromJson<tapline::CloudAdsBannerCollection>(text)) {
    Walk(answer.Value());
    storage.SaveCachedBanners(answer.Value());
    const std::unique_ptr<tapline::CloudAdsBannerCollection> cached = storage.LoadCachedBanners();
    Check(cached->banners.size() == answer->banners.size());
    Check(cached->savedDate == answer->savedDate);
    Check(cached->All().size() == answer->All().size());
  }

  // The same text as an edited cache, counters and sending date.
  engine::PlayerPrefs::SetString(tapline::AdsBannerStorage::kCacheKey, text);
  Walk(*storage.LoadCachedBanners());
  (void)storage.LoadCachedBanners()->ExpiredAt(engine::DateTime::Now());

  engine::PlayerPrefs::SetString(tapline::AdsBannerStorage::kCountersKey, text);
  (void)storage.GetBannerCounters();
  storage.CountViews({"fuzz", "", "fuzz"});
  storage.MarkClicked("fuzz");
  const tapline::BannerCounterCollection counted = storage.GetBannerCounters();
  Check(counted.bannerCounters.size() <= tapline::BannerCounterCollection::kMaxCounters);
  const std::vector<tapline::BannerCounter> taken = storage.TakeBannerCounters();
  Check(taken.size() == counted.bannerCounters.size());
  Check(storage.TakeBannerCounters().empty());

  engine::PlayerPrefs::SetString(tapline::AdsBannerStorage::kSubmissionDateKey, text);
  (void)storage.IsEventSubmissionDue();
  storage.SaveEventSubmissionDate();
  Check(!storage.IsEventSubmissionDue());
  return 0;
}
