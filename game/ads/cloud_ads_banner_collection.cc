/*
 * Stamps a new list with the current local time before any field is read, so a record that lacks
 * the date keeps that time, not an empty text.
 */
#include "game/ads/cloud_ads_banner_collection.h"

#include "engine/text/date_time.h"
#include "game/core/common_util.h"

namespace tapline {

CloudAdsBannerCollection::CloudAdsBannerCollection()
    : savedDate(CommonUtil::DateToText(engine::DateTime::Now())) {}

void CloudAdsBannerCollection::Describe(engine::RecordBuilder<CloudAdsBannerCollection>& r) {
  r.Field("banners", &CloudAdsBannerCollection::banners)
      .Field("bannerOrders", &CloudAdsBannerCollection::bannerOrders)
      .Field("savedDate", &CloudAdsBannerCollection::savedDate);
}

}  // namespace tapline
