/*
 * Turns the cached raw records into typed banners and judges the list's age. All() converts on
 * each call and hands ownership to the caller, so changes to a returned banner never reach the
 * stored records. The age rests on savedDate alone, which the constructor fills with the current
 * local time.
 */
#include "game/storage/house_banners/cloud_ads_banner_collection.h"

#include <optional>

#include "engine/core/log.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/storage/stored_date.h"

namespace tapline {

CloudAdsBannerCollection::CloudAdsBannerCollection()
    : savedDate(StoredDate::ToTextWithSeconds(engine::DateTime::Now())) {}

std::vector<std::unique_ptr<CloudAdsBanner>> CloudAdsBannerCollection::All() const {
  std::vector<std::unique_ptr<CloudAdsBanner>> all;
  all.reserve(banners.size());
  for (const RawCloudAdsBanner& raw : banners) {
    engine::Result<std::unique_ptr<CloudAdsBanner>> banner = raw.ToBanner();
    if (!banner) {
      engine::Log::Error("Left out " + banner.ErrorMessage());
      continue;
    }
    // The result is moved from because a unique_ptr cannot be copied.
    all.push_back(std::move(banner).Value());
  }
  return all;
}

bool CloudAdsBannerCollection::ExpiredAt(engine::DateTime localNow) const {
  if (savedDate.empty()) return false;
  const std::optional<engine::DateTime> saved = StoredDate::TryParseWithSeconds(savedDate);
  if (!saved) {
    engine::Log::Error("Invalid parse date");
    return true;
  }
  // Fractions of an hour count, so the list expires exactly at the limit, not at the next whole
  // hour. A savedDate later than localNow gives negative hours.
  const double hours = (localNow - *saved).TotalHours();
  DebugLogger::Log(
      "Saved date: " + savedDate + " hours ago " + DebugLogger::TextOf(hours) +
      " CLOUD ADS HOURS EXPIRED : " + std::to_string(GameConfig::CLOUD_ADS_BANNER_EXPIRED_HOURS));
  return hours >= GameConfig::CLOUD_ADS_BANNER_EXPIRED_HOURS;
}

void CloudAdsBannerCollection::Describe(engine::RecordBuilder<CloudAdsBannerCollection>& r) {
  r.Field("banners", &CloudAdsBannerCollection::banners)
      .Field("bannerOrders", &CloudAdsBannerCollection::bannerOrders)
      .Field("savedDate", &CloudAdsBannerCollection::savedDate);
}

}  // namespace tapline
