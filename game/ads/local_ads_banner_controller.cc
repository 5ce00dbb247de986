/*
 * Fills the mode select's banner view and handles clicks that lead to places inside the game. The
 * controller's Start gathers banners from stored records and then from active events, and gives
 * the whole list to the item view. The view shows one banner at a time and keeps it as
 * currentBanner, which both the picture lookup and OnClickLocal read. LevelController is the
 * shared state: a click writes the chosen screen, week or event there before it opens the next
 * screen.
 */
#include "game/ads/local_ads_banner_controller.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/catalogue/events/event_master_lookup.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/core/game_config.h"

namespace tapline {

void LocalAdsBannerItemController::Describe(engine::TypeBuilder<LocalAdsBannerItemController>& type) {
  type.Inherit<CloudAdsBannerItemController>()
      .Field("contentTxt", &LocalAdsBannerItemController::contentTxt)
      .Field("descriptionTxt", &LocalAdsBannerItemController::descriptionTxt)
      .Field("screen", &LocalAdsBannerItemController::screen)
      .Operation("OnClickLocal", &LocalAdsBannerItemController::OnClickLocal);
}

void LocalAdsBannerController::Describe(engine::TypeBuilder<LocalAdsBannerController>& type) {
  type.Field("adsBanner", &LocalAdsBannerController::adsBanner);
}

SongPtr LocalAdsBannerItemController::FirstBannerSong() const {
  // Null without a level controller or a current banner, so callers test the result rather than
  // these two.
  const LevelController* level = LevelController::ins.Get();
  return level && currentBanner ? level->FirstSongOfModOrWeek(currentBanner->screenId) : nullptr;
}

void LocalAdsBannerItemController::Show(std::shared_ptr<CloudAdsBanner> banner) {
  if (!banner) return;
  // The base runs first and the lines below adjust what it set up. FirstBannerSong reads
  // currentBanner, which this override does not set itself.
  CloudAdsBannerItemController::Show(banner);
  if (engine::UiText* second = contentTxt.Get()) second->SetText(banner->Content);
  ImageLoader* icon = iconLoader.Get();
  // The downloaded picture's widget is left out while the opponent shows, so it draws no empty frame.
  if (engine::RawImage* downloaded = icon ? icon->rawImage.Get() : nullptr)
    downloaded->SetEnabled(banner->HasIcon());
  // The opponent's picture stands in when the banner names a screen and has no icon of its own.
  // Other banners keep the icon state the base gave them.
  if (!banner->screenType.empty() && !banner->screenId.empty() && icon && !banner->HasIcon()) {
    const SongPtr song = FirstBannerSong();
    engine::UiImage* picture = icon->image.Get();
    if (song && song->opCharacterIcon && picture) {
      picture->SetSprite(song->opCharacterIcon.Get());
      icon->GetGameObject()->SetActive(true);
    } else {
      // Without a song, an opponent icon or an image to draw it on, the icon object is hidden, so
      // no picture from an earlier banner stays up.
      icon->GetGameObject()->SetActive(false);
    }
  }
  if (engine::UiText* description = descriptionTxt.Get()) description->SetText(banner->Description);
}

void LocalAdsBannerItemController::OnClickLocal() {
  if (!currentBanner) return;
  // Without a screenId there is no place in the game to go to, so the click is handled as the
  // base's ordinary banner click.
  if (currentBanner->screenId.empty()) {
    OnClick();
    return;
  }
  LevelController* level = LevelController::ins.Get();
  // The key compared here comes from the same GetEventKey that AddEventBanners uses to fill
  // screenType, so the two must keep agreeing. The event is made current before the scene is
  // loaded.
  if (currentBanner->screenType == EventMasterLookup::GetEventKey(TimedEventType::REGULAR)) {
    if (level) level->eventService.SetCurrentEvent(currentBanner->screenId);
    if (SceneController* modeSelect = screen.Get()) modeSelect->LoadScene(kEventScene);
    return;
  }
  if (level) {
    level->screenId = currentBanner->screenId;
    level->screenName = currentBanner->screenType;
    // The week changes when a song is found; otherwise currentWeek keeps its earlier value. These
    // fields are written before OpenSubScreen, so the sub-screen can read them as it opens.
    if (const SongPtr song = FirstBannerSong()) level->currentWeek = song->week;
  }
  if (SceneController* modeSelect = screen.Get()) modeSelect->OpenSubScreen(currentBanner->screenType);
}

void LocalAdsBannerController::Start() {
  if (destroyed) return;
  // Clearing first keeps a second run from listing the banners twice.
  bannerList.clear();
  if (GameConfig::LOCAL_ADS_BANNER_ENABLE != 0) {
    const LevelController* level = LevelController::ins.Get();
    // Song data replaces the component's own records outright; the two lists are not merged.
    if (const SongData* songData = level ? level->songData.Get() : nullptr)
      localAdsBanners = songData->localAdsBanners;
    for (const RawCloudAdsBanner& raw : localAdsBanners) {
      // A record that does not convert is logged and skipped, and the ones after it are still
      // shown.
      engine::Result<std::unique_ptr<CloudAdsBanner>> banner = raw.ToBanner();
      if (!banner) {
        engine::Log::Error("Local banner left out: " + banner.ErrorMessage());
        continue;
      }
      bannerList.emplace_back(std::move(banner).Value());
    }
  }
  // Event banners are added even when LOCAL_ADS_BANNER_ENABLE is 0, and the empty check has to
  // come after them.
  AddEventBanners();
  if (bannerList.empty()) {
    GetGameObject()->SetActive(false);
    return;
  }
  if (LocalAdsBannerItemController* view = adsBanner.Get()) view->Show(bannerList);
}

// Appends to bannerList without clearing it, so calling it twice would list each active event
// twice. Start relies on this to place events after the records.
void LocalAdsBannerController::AddEventBanners() {
  const EventMasterLookup events(&LevelController::EventMastersOfInstance);
  for (const EventDataMaster* event : events.GetActiveEvents()) {
    auto banner = std::make_shared<LocalAdsBanner>();
    banner->screenId = event->eventId;
    banner->screenType = EventMasterLookup::GetEventKey(event->eventType);
    banner->Content = event->eventName;
    banner->Description = event->eventDescription;
    bannerList.push_back(std::move(banner));
  }
}

}  // namespace tapline
