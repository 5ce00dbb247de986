/*
 * Switches the button's own object on or off for a song, and its busy indicator with it. Nothing
 * here follows the queue, so `ShowFor` has to be called again when a download starts or ends.
 */
#include "game/menus/browse/download_button_ui.h"

#include "game/catalogue/song.h"
#include "game/core/game_config.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/menus/browse/download_manager.h"

namespace tapline {

void DownloadButtonUI::Describe(engine::TypeBuilder<DownloadButtonUI>& type) {
  type.Field("iconLoading", &DownloadButtonUI::iconLoading);
}

void DownloadButtonUI::ShowFor(const Song& song) {
  const DownloadManager* queue = DownloadManager::Instance();
  // A web game's file is fetched by its host, with its own progress line.
  const bool offered = song.gameType != SongGameType::WUMBIX_HTML && !song.isIncludeInBuild &&
                       GameConfig::ENABLE_DOWNLOAD_SONG_BUTTON >= 1 && queue &&
                       !AssetDeliveryDownload::IsDownloaded(song);
  GetGameObject()->SetActive(offered);
  // `offered` is false without a queue, so the null pointer is not followed.
  if (engine::GameObject* busy = iconLoading.Get())
    busy->SetActive(offered && queue->IsDownloadingSong(song));
}

}  // namespace tapline
