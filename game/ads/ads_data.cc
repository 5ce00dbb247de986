/*
 * Holds the one AdsData record of the run. Current loads it from the built-in asset when there is
 * none and otherwise lays the configured ids over it; Reset drops it, so the next access loads
 * again.
 */
#include "game/ads/ads_data.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "game/core/game_config.h"

namespace tapline {
namespace {

// A static inside a function is made at its first use, so it does not depend on the order in which
// globals are set up. Returned by reference so that callers can fill or clear it.
std::unique_ptr<AdsData>& Loaded() {
  static std::unique_ptr<AdsData> data;
  return data;
}

AdsData LoadBuiltIn() {
  engine::Ref<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(AdsData::kResourcePath);
  if (!asset) {
    engine::Log::Error(std::string("ads: no ad unit asset '") + AdsData::kResourcePath + "'");
    // The defaults are then kept like a loaded record, so a failed load is not tried again before
    // Reset.
    return {};
  }
  engine::Result<AdsData> data = engine::FromJson<AdsData>(asset->Text());
  if (!data) {
    engine::Log::Error("ads: the ad unit asset does not read: " + data.ErrorMessage());
    return {};
  }
  return std::move(data).Value();
}

// Writes into the kept record: a configured id that later turns empty leaves the last non-empty
// one in place, not the asset's.
void Override(std::string& field, const std::string& configured) {
  if (!configured.empty()) field = configured;
}

}  // namespace

AdsData& AdsData::Current() {
  std::unique_ptr<AdsData>& data = Loaded();
  if (!data) {
    data = std::make_unique<AdsData>(LoadBuiltIn());
    return *data;
  }
  // MEDIATION_ADS_ID has no configured counterpart here and stays as loaded.
  Override(data->admob_banner_id, GameConfig::ADMOB_BANNER_ID);
  Override(data->admob_full_video_id, GameConfig::ADMOB_FULL_ID);
  Override(data->admob_reward_video_id, GameConfig::ADMOB_REWARD_ID);
  Override(data->admob_reward_full_id, GameConfig::ADMOB_REWARD_FULL_ID);
  Override(data->admob_app_open_ad_id, GameConfig::ADMOB_OPEN_ADS_ID);
  Override(data->admob_banner_no_refresh_id, GameConfig::ADMOB_BANNER_NO_REFRESH_ID);
  return *data;
}

// References returned by Current earlier must not be used after this, as their record is
// destroyed.
void AdsData::Reset() {
  Loaded().reset();
}

void AdsData::Describe(engine::RecordBuilder<AdsData>& r) {
  r.Field("MEDIATION_ADS_ID", &AdsData::MEDIATION_ADS_ID)
      .Field("admob_banner_id", &AdsData::admob_banner_id)
      .Field("admob_full_video_id", &AdsData::admob_full_video_id)
      .Field("admob_reward_video_id", &AdsData::admob_reward_video_id)
      .Field("admob_reward_full_id", &AdsData::admob_reward_full_id)
      .Field("admob_app_open_ad_id", &AdsData::admob_app_open_ad_id)
      .Field("admob_banner_no_refresh_id", &AdsData::admob_banner_no_refresh_id);
}

}  // namespace tapline
