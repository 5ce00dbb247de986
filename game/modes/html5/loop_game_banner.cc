/*
 * Fills one banner cell from a web game's record and passes taps on. SetData has to come first,
 * since the picture load and the tap both read the record it stores.
 */
#include "game/modes/html5/loop_game_banner.h"

#include <string>

#include "engine/core/wait.h"
#include "game/ads/cloud_ads_banner_item_controller.h"
#include "game/core/common_util.h"
#include "game/core/game_config.h"
#include "game/downloads/image_loader.h"
#include "game/modes/loop/loop_banner_list_screen.h"

namespace tapline {

void LoopGameBanner::Describe(engine::TypeBuilder<LoopGameBanner>& type) {
  type.Field("loopBannerListScreen", &LoopGameBanner::loopBannerListScreen)
      .Field("imageLoader", &LoopGameBanner::imageLoader)
      .Field("text", &LoopGameBanner::text)
      .Field("gDownloaded", &LoopGameBanner::gDownloaded)
      .Operation("OnClickBanner", &LoopGameBanner::OnClickBanner);
}

void LoopGameBanner::SetData(const Html5GameData& data) {
  // The cell keeps its own copy, which a later tap hands to the list screen.
  html5GameData = data;
  if (engine::UiText* caption = text.Get()) caption->SetText(data.bannerText);
  // Despite its name, the marker is on while the game is not yet on the device.
  if (engine::GameObject* marker = gDownloaded.Get()) marker->SetActive(!data.IsOnDevice());
}

engine::Routine LoopGameBanner::LoadImageFromUrl() {
  ImageLoader* loader = imageLoader.Get();
  // An empty address or an unset loader ends the routine before the loader's object is switched
  // on.
  if (html5GameData.bannerUrl.empty() || !loader) co_return;
  // The load runs on the loader itself, so a cell destroyed meanwhile takes its download with it; this
  // routine only waits, holding nothing of the cell.
  loader->GetGameObject()->SetActive(true);
  loader->LoadFromUrl(
      html5GameData.bannerUrl,
      CommonUtil::GetCachePathForUrl(html5GameData.bannerUrl, CloudAdsBannerItemController::CacheImageFolder),
      GameConfig::BANNER_IMAGE_CACHE_IN_HOURS);
  // The reference is resolved again after each frame, so a loader destroyed during the wait ends
  // the loop instead of being read.
  const engine::Ref<ImageLoader> running = loader;
  for (ImageLoader* alive = running.Get(); alive && alive->isLoading; alive = running.Get())
    co_yield engine::Wait::NextFrame();
}

void LoopGameBanner::OnClickBanner() {
  if (LoopBannerListScreen* screen = loopBannerListScreen.Get()) screen->OnClickBanner(html5GameData);
}

}  // namespace tapline
