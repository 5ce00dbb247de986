#pragma once

#include <string>

#include "engine/core/value_type.h"

namespace tapline {

// The ad unit ids of the build, a built-in JSON asset ("AndroidAdsData"); the configuration's non-empty
// ids replace them on every access after the first, so remote values take effect at the next access.
struct AdsData {
  static constexpr const char* kResourcePath = "AndroidAdsData";

  std::string MEDIATION_ADS_ID = "4702915";
  std::string admob_banner_id;
  std::string admob_full_video_id;
  std::string admob_reward_video_id;
  std::string admob_reward_full_id;
  std::string admob_app_open_ad_id;
  std::string admob_banner_no_refresh_id;

  // The record of the build, loaded on the first access (the defaults, logged, when the asset is missing
  // or unreadable) and kept for the run.
  static AdsData& Current();
  // Forgets the loaded record (tests, a new world).
  static void Reset();

  static void Describe(engine::RecordBuilder<AdsData>& r);
};

}  // namespace tapline
