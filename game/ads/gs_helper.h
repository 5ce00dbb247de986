#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value_type.h"
#include "game/ads/banner_ads.h"

namespace tapline {

// The backend's reply to the house-banner function.
struct BannerDataList {
  std::vector<BannerData> list;

  static void Describe(engine::RecordBuilder<BannerDataList>& r);
};

// Requests to the backend callback on behalf of the ads.
class GSHelper {
 public:
  static constexpr const char* kAdsBackupObject = "ads_master.json";

  // The house banners of `gameId`/`adsId`. Silent while server calls are off; otherwise calls back once,
  // with the list, or none on a failure or a reply that holds none. Without a callback client it makes
  // one and sends through it.
  static void RQGetAdsData(const std::optional<std::string>& gameId, const std::optional<std::string>& adsId,
                           std::function<void(const std::optional<BannerDataList>&)> callback);
  // The compact request body, members in the backend's order; an unset id is sent as null.
  static std::string AdsRequestBody(const std::optional<std::string>& gameId,
                                    const std::optional<std::string>& adsId);

  // None for an empty reply, the backend's "No have function" or "{}", and a reply that is no list.
  static std::optional<BannerDataList> ReadBannerReply(std::string_view text);
};

}  // namespace tapline
