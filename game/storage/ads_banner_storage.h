#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/date_time.h"
#include "game/storage/house_banners/banner_counter.h"
#include "game/storage/house_banners/cloud_ads_banner_collection.h"
#include "game/storage/prefs_storage.h"

namespace tapline {

// The house banners' state on the device: clicked flags, the counters since the last sending, the last
// list received and when the counters were last sent. It gives the backup no entry.
class IAdsBannerStorage : public virtual IApplicationStorage {
 public:
  virtual void CountViews(const std::vector<std::string>& bannerIds) = 0;
  // Sets the clicked flag and counts one click.
  virtual void MarkClicked(std::string_view bannerId) = 0;
  virtual BannerCounterCollection GetBannerCounters() const = 0;
  // An EmptyCloudAdsBannerCollection (always expired) when nothing readable is cached.
  virtual std::unique_ptr<CloudAdsBannerCollection> LoadCachedBanners() const = 0;
  virtual bool IsClicked(std::string_view bannerId) const = 0;
  virtual void SaveEventSubmissionDate() = 0;
  // The counters, which are gone from the device once taken.
  virtual std::vector<BannerCounter> TakeBannerCounters() = 0;
  // Takes the counts of `sent` (which the service has accepted) off the stored counters; a counter left
  // at nothing goes. Counts added since they were read stay.
  virtual void ForgetSentCounters(const std::vector<BannerCounter>& sent) = 0;
  virtual void SaveCachedBanners(const CloudAdsBannerCollection& banners) = 0;
  // More than 24 hours (UTC, to the minute) since the counters were last sent, or never sent.
  virtual bool IsEventSubmissionDue() const = 0;
};

class AdsBannerStorage final : public PrefsStorage, public IAdsBannerStorage {
 public:
  using UtcClock = std::function<engine::DateTime()>;

  static constexpr std::string_view kCountersKey = "GetBannerCounters_key";
  static constexpr std::string_view kCacheKey = "AdsBannersCacheKey";
  static constexpr std::string_view kSubmissionDateKey = "SaveBannerEventSubmittionDate_Key";

  explicit AdsBannerStorage(UtcClock utcNow = engine::DateTime::UtcNow);

  // "BannerClickedKey_" + the id as it is.
  static std::string GetClickedKey(std::string_view bannerId);

  void CountViews(const std::vector<std::string>& bannerIds) override;
  void MarkClicked(std::string_view bannerId) override;
  // A stored text that cannot be read gives no counters (logged).
  BannerCounterCollection GetBannerCounters() const override;
  std::unique_ptr<CloudAdsBannerCollection> LoadCachedBanners() const override;
  bool IsClicked(std::string_view bannerId) const override;
  void SaveEventSubmissionDate() override;
  std::vector<BannerCounter> TakeBannerCounters() override;
  void ForgetSentCounters(const std::vector<BannerCounter>& sent) override;
  void SaveCachedBanners(const CloudAdsBannerCollection& banners) override;
  // A stored date that cannot be read counts as never sent.
  bool IsEventSubmissionDue() const override;

 private:
  // Every id in order (an id given twice counts twice), then only the first 100 counters are kept.
  void CountEvent(const BannerCounterKind& kind, const std::vector<std::string>& bannerIds);

  UtcClock utcNow_;
};

}  // namespace tapline
