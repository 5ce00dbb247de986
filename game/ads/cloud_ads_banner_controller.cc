/*
 * Waits frame by frame for its inputs, then runs once: counters go out, banners come in from the
 * cache or the service, each placement's list goes to its view and the views are counted. Cache,
 * counters and dates live in the registry's banner storage; the two flags here keep the run single
 * and stop a late answer from touching the views. The service answers through callbacks, so the
 * loading path cannot assume that the component still exists.
 */
#include "game/ads/cloud_ads_banner_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/core/common_util.h"
#include "game/core/debug_logger.h"
#include "game/core/debug_mode.h"
#include "game/core/game_config.h"
#include "game/net/ads_banner_client.h"
#include "game/net/application_client.h"
#include "game/net/remote/remote_config.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

// Moves the typed, singly owned banners into shared pointers to the base type, which the views
// keep; the order stays as it came.
template <class Kind>
std::vector<std::shared_ptr<CloudAdsBanner>> Ordered(const CloudAdsBannerCollection& banners) {
  std::vector<std::shared_ptr<CloudAdsBanner>> list;
  for (std::unique_ptr<Kind>& banner : banners.GetOrderedBanners<Kind>())
    list.emplace_back(std::move(banner));
  return list;
}

// An empty list gives an empty id, which is still passed on to CountViews.
std::string FirstId(const std::vector<std::shared_ptr<CloudAdsBanner>>& list) {
  return list.empty() ? std::string() : list.front()->Id;
}

void ShowIn(const engine::Ref<CloudAdsBannerItemController>& view,
            const std::vector<std::shared_ptr<CloudAdsBanner>>& list) {
  if (CloudAdsBannerItemController* shown = view.Get(); shown && !list.empty()) shown->Show(list);
}

}  // namespace

void CloudAdsBannerController::Describe(engine::TypeBuilder<CloudAdsBannerController>& type) {
  type.Field("fullScreenAdsBanner", &CloudAdsBannerController::fullScreenAdsBanner)
      .Field("homeAdsBanner", &CloudAdsBannerController::homeAdsBanner)
      .Field("supportAdsBanner", &CloudAdsBannerController::supportAdsBanner)
      .Field("forceUpdateBanner", &CloudAdsBannerController::forceUpdateBanner);
}

IAdsBannerClient& CloudAdsBannerController::Client() {
  return ApplicationClient::Instance()->Client<AdsBannerClient>();
}

void CloudAdsBannerController::OnDestroy() {
  destroyed = true;
}

void CloudAdsBannerController::Update() {
  if (started) return;
  const RemoteConfig* remote = RemoteConfig::ins.Get();
  if (!remote || !remote->isLoad) return;
  // With no song data controller in place there is nothing to wait for.
  if (const SongDataLoaderController* songData = SongDataLoaderController::ins.Get();
      songData && !songData->isDownloadedSongData && !songData->isSkipDownload)
    return;
  // Set before the switches below are read, so they are looked at once: turning one on later does
  // not start this component.
  started = true;
  if (GameConfig::USE_KESH_ADS_BANNER > 0 || GameConfig::IS_SHOW_MY_ADS_POPUP < 1 ||
      GameConfig::IS_CALL_API_REQUEST < 1)
    return;
  SubmitCountersWhenDue();
  std::unique_ptr<CloudAdsBannerCollection> cached =
      StorageRegistry::Instance().AdsBanners().LoadCachedBanners();
  if (!cached->Expired()) {
    DebugLogger::Log("LOAD BANNER FROM CACHE");
    // Called directly, not through OnBannersLoaded, so a cache that is still fresh is not written
    // back.
    ShowBanners(*cached);
    return;
  }
  Client().GetBanners(
      [self = engine::Ref<CloudAdsBannerController>(this)](const CloudAdsBannerCollection& banners) {
        if (CloudAdsBannerController* controller = self.Get()) {
          controller->OnBannersLoaded(banners);
          return;
        }
        // The screen went before the answer: nothing shown, the list still kept.
        StorageRegistry::Instance().AdsBanners().SaveCachedBanners(banners);
      },
      &CloudAdsBannerController::OnBannersFailed);
}

void CloudAdsBannerController::SubmitCountersWhenDue() {
  IAdsBannerStorage& storage = StorageRegistry::Instance().AdsBanners();
  if (!storage.IsEventSubmissionDue()) return;
  // Read, not taken: they leave the device only once the service has them.
  std::vector<BannerCounter> counters = storage.GetBannerCounters().bannerCounters;
  engine::Log::Info("SUBMIT BANNER EVENT " + std::to_string(counters.size()));
  if (counters.empty()) return;
  // Saved before the post goes out, and nothing here takes it back if the post fails.
  storage.SaveEventSubmissionDate();
  AdsBannerEventRequest request;
  request.bannerCounters = counters;
  // The request holds its own copy, so the list can move into the callback, which then forgets
  // just what was sent.
  Client().PostEvents(request, [sent = std::move(counters)] {
    StorageRegistry::Instance().AdsBanners().ForgetSentCounters(sent);
  });
}

void CloudAdsBannerController::ShowBanners(const CloudAdsBannerCollection& banners) {
  // An answer that comes after OnDestroy shows and counts nothing, though OnBannersLoaded still
  // saves the list.
  if (destroyed) return;
  if (DebugMode::on) DebugLogger::Log(CommonUtil::ToPrettyJson(banners));
  const auto fullscreen = Ordered<FullscreenCloudAdsBanner>(banners);
  const auto home = Ordered<HomeCloudAdsBanner>(banners);
  const auto support = Ordered<SupportCloudAdsBanner>(banners);
  const auto forceUpdate = Ordered<ForceUpdateCloudAdsBanner>(banners);
  if (GameConfig::CLOUD_ADS_BANNER_FULL_ENABLE > 0) ShowIn(fullScreenAdsBanner, fullscreen);
  ShowIn(homeAdsBanner, home);
  ShowIn(supportAdsBanner, support);
  ShowIn(forceUpdateBanner, forceUpdate);
  std::vector<std::string> viewed{FirstId(fullscreen), FirstId(home), FirstId(support)};
  // The cast holds because Ordered filled this list with that one type.
  // ForceUpdateCloudBannerItemController refuses a banner that requires no update, so no view is
  // counted for it either.
  if (!forceUpdate.empty() &&
      static_cast<const ForceUpdateCloudAdsBanner&>(*forceUpdate.front()).IsUpdateRequired())
    viewed.push_back(forceUpdate.front()->Id);
  StorageRegistry::Instance().AdsBanners().CountViews(viewed);
}

void CloudAdsBannerController::OnBannersLoaded(const CloudAdsBannerCollection& banners) {
  ShowBanners(banners);
  StorageRegistry::Instance().AdsBanners().SaveCachedBanners(banners);
}

void CloudAdsBannerController::OnBannersFailed() {
  engine::Log::Error("Could not get banner");
}

}  // namespace tapline
