/*
 * Converts a raw record into the typed banner that its adsId selects. MakeKind() creates the
 * object and fills what only a force-update banner has; ToBanner() then resolves the text's
 * escapes and copies the shared fields.
 */
#include "game/storage/house_banners/raw_cloud_ads_banner.h"

#include "engine/core/enum_names.h"
#include "game/core/mode_sub_screen.h"
#include "game/storage/house_banners/banner_text_unescape.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

// Gives null for an unknown adsId, which ToBanner() turns into an EmptyBanner. A new kind needs a
// branch here.
std::unique_ptr<CloudAdsBanner> MakeKind(const RawCloudAdsBanner& raw) {
  if (raw.adsId == "home-banner") return std::make_unique<HomeCloudAdsBanner>();
  if (raw.adsId == "home-fullscreen") return std::make_unique<FullscreenCloudAdsBanner>();
  if (raw.adsId == "support") return std::make_unique<SupportCloudAdsBanner>();
  if (raw.adsId == "force-update") {
    auto banner = std::make_unique<ForceUpdateCloudAdsBanner>();
    banner->GameVersion = raw.gameVersion;
    // front() on an empty list is undefined, so without package ids PackageId stays empty.
    if (!raw.gamePackageIds.empty()) banner->PackageId = raw.gamePackageIds.front();
    // Read at conversion, so a banner made earlier keeps the id it was given then.
    banner->BackupDataId = StorageRegistry::Instance().PlayerSelections().BackupDataId();
    return banner;
  }
  if (raw.adsId == "local") return std::make_unique<LocalAdsBanner>();
  return nullptr;
}

}  // namespace

engine::Result<std::unique_ptr<CloudAdsBanner>> RawCloudAdsBanner::ToBanner() const {
  std::unique_ptr<CloudAdsBanner> banner = MakeKind(*this);
  // Returning before the text is unescaped means that a record of unknown kind never fails, even
  // with a broken escape in its text.
  if (!banner) return std::unique_ptr<CloudAdsBanner>(std::make_unique<EmptyBanner>());
  engine::Result<std::string> content = UnescapeBannerText(text);
  // The id is put in front because the inner message gives only an offset.
  if (!content) return engine::Error{"house banner " + id + ": " + content.ErrorMessage()};
  const bool isLocal = adsId == "local";
  banner->Id = id;
  banner->AdsId = adsId;
  banner->BackgroundUrl = bgUrl;
  banner->Content = std::move(content).Value();
  banner->IconUrl = imageUrl;
  banner->GameUrl = url;
  banner->screenId = screenId;
  // The name wins only for local banners: with screenName "x" and screenType 2, a "local" record
  // gets "x", while a "support" record gets the enum name of 2.
  banner->screenType = isLocal && !screenName.empty()
                           ? screenName
                           : engine::EnumToName(static_cast<ModeSubScreen>(screenType));
  banner->Description = description;
  return banner;
}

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
