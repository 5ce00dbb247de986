/*
 * Registers the banner record's members with the record builder, each under a string equal to its
 * member name; the string is what the builder is given, so renaming a C++ member does not by
 * itself change the record's field name.
 */
#include "game/catalogue/raw_cloud_ads_banner.h"

namespace tapline {

void RawCloudAdsBanner::Describe(engine::RecordBuilder<RawCloudAdsBanner>& r) {
  r.Field("id", &RawCloudAdsBanner::id)
      .Field("adsId", &RawCloudAdsBanner::adsId)
      .Field("text", &RawCloudAdsBanner::text)
      .Field("url", &RawCloudAdsBanner::url)
      .Field("bgUrl", &RawCloudAdsBanner::bgUrl)
      .Field("imageUrl", &RawCloudAdsBanner::imageUrl)
      .Field("gamePackageIds", &RawCloudAdsBanner::gamePackageIds)
      .Field("gameVersion", &RawCloudAdsBanner::gameVersion)
      .Field("screenId", &RawCloudAdsBanner::screenId)
      .Field("screenName", &RawCloudAdsBanner::screenName)
      .Field("screenType", &RawCloudAdsBanner::screenType)
      .Field("description", &RawCloudAdsBanner::description);
}

}  // namespace tapline
