// Starting, unlocking and opening the store page of a song cell.
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/game_helper.h"
#include "game/core/game_object_extensions.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/gameplay/game_static.h"
#include "game/menus/browse/download_button_ui.h"
#include "game/menus/browse/download_manager.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/offline_download_dialog.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/progression/song_ad_unlock.h"
#include "game/ranking/player_info_controller.h"
#include "game/storage/player_data_store.h"
#include "game/storage/song_purchase.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/toasts/translated_toast.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

void SongUI::OpenSongAdsUrl(const Song& adsSong) {
  std::string url = adsSong.songAdsUrl;
  const LevelController* level = LevelController::ins.Get();
  if (const SongData* ads = level ? level->GetSongDataAds() : nullptr; url.empty() && ads) {
    // The first match in list order wins. For a song of week 3 without an address, a list holding
    // week 2 with one, week 3 without and week 3 with one yields the third entry.
    for (const SongPtr& other : ads->listSong)
      if (other && other->weekId == adsSong.weekId && !other->songAdsUrl.empty()) {
        url = other->songAdsUrl;
        break;
      }
  }
  if (url.empty()) url = GameConfig::DEFAULT_SONG_ADS_TARGET_URL;
  if (url.empty()) {
    DebugLogger::LogError("url của bài hát quảng cáo rỗng!");
    return;
  }
  if (engine::Status opened = engine::Services::Urls().Open(url); !opened)
    engine::Log::Error("Cannot open the store page of song " + adsSong.id + ": " + opened.ErrorMessage());
}

void SongUI::Play() {
  // A row without a song still goes to StartSongChecked, whose error names the song id, rather
  // than ending silently.
  if (!song) {
    StartSongChecked();
    return;
  }
  if (song->songType == SongType::ADS) {
    OpenSongAdsUrl(*song);
    return;
  }
  if (LevelController* level = LevelController::ins.Get())
    level->timeStartLoadGame = static_cast<float>(engine::Time::RealtimeSinceStartup());
  StartCoroutine(EnsureSongReady([self = engine::Ref<SongUI>(this)] {
    SongUI* cell = self.Get();
    if (!cell) return;
    if (const LevelController* level = LevelController::ins.Get())
      DebugLogger::Log("Time CheckAndDownloadMapData : " +
                       DebugLogger::TextOf(engine::Time::RealtimeSinceStartup() - level->timeStartLoadGame));
    cell->StartSongChecked();
  }));
}

void SongUI::StartSongChecked() {
  // StartSong reads the song without a check of its own, so a start has to come through here.
  if (!song) {
    engine::Log::Error("Song :: " + songID + " undefined!!!");
    return;
  }
  StartSong();
}

Html5GameData SongUI::WebGameRecord(const Song& song) {
  // The inverse of the list's reading into a song row, so the host shows the game's own name.
  Html5GameData game;
  game.fileUrl = song.AssetUrl();
  game.isStreamming = song.isIncludeInBuild;
  game.bannerUrl = song.backgroundAssetUrl;
  game.bannerText = song.songName;
  game.bannerId = song.id;
  game.createdDate = song.createdDate;
  return game;
}

void SongUI::StartSong() {
  LevelController* level = LevelController::ins.Get();
  if (!level) {
    engine::Log::Error("No level controller: cannot start song " + songID);
    return;
  }
  // The level gets the web game record and the difficulty before EnterGame, because StartGame runs
  // as its first step. A row without a difficulty selector leaves the level's last difficulty in
  // place.
  if (song->gameType == SongGameType::WUMBIX_HTML) level->html5GameData = WebGameRecord(*song);
  if (const SelectMode* selector = selectMode.Get())
    level->gameDifficultMode = selector->currentDifficultMode;
  EnterGame(*level, StartMode(), "FreePlay:PlaySong:");
  // After the start, which may list the songs afresh.
  if (ListSongController* list = listSongController.Get()) list->PlayFigure("Yay");
}

GameMode SongUI::StartMode() const {
  const SelectGameNoteDirection* direction = selectGameNoteDirection.Get();
  // A hidden direction selector does not count as rising, whatever direction it last held, and
  // neither does a locked note-up layout.
  const bool rising = direction && direction->GetGameObject()->ActiveSelf() &&
                      direction->noteDirection == NoteDirection::DOWN_TO_UP && direction->IsNoteUpUnlocked();
  if (!rising) return gameMode;
  // Two modes have a note-up form here: FreePlayLandscape, for example, becomes
  // FreePlayNoteUpLandscape. Any other mode is returned unchanged even with rising notes chosen.
  if (gameMode == GameMode::FreePlay) return GameMode::FreePlayNoteUp;
  if (gameMode == GameMode::FreePlayLandscape) return GameMode::FreePlayNoteUpLandscape;
  return gameMode;
}

void SongUI::EnterGame(LevelController& level, GameMode mode, const std::string& designEvent) {
  level.StartGame(mode, songID, false);
  AudioManager2::Instance()->StopBGM();
  AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
  // The overlay is started before the routine, so that the gate's pause and the ad step run behind
  // it. The event is the prefix plus the id: song 42 started by StartSong is reported as
  // FreePlay:PlaySong:42.
  if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
  StartCoroutine(EnterGameAfterAds());
  AnalyticsHub::Instance().GameEvents().LogDesignEvent(designEvent + songID, 1);
}

engine::Routine SongUI::EnterGameAfterAds() {
  return PassInterstitialGate([self = engine::Ref<SongUI>(this)] {
    if (SongUI* cell = self.Get()) cell->LoadGameScene();
  });
}

engine::Routine SongUI::PassInterstitialGate(std::function<void()> loadGameScene) {
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  // Below the threshold there is no ad step: with a threshold of 3, a player with 2 games played
  // goes straight on, and one with 3 meets it.
  if (PlayerDataStore::GetGamesPlayed() < GameConfig::TIME_PLAY_GAME_SHOW_CHANGE_SCREEN_ADS) {
    loadGameScene();
    co_return;
  }
  // The scene loads from the first callback when no ad was shown, and otherwise from the second,
  // so a shown ad holds the load back until its own callback comes.
  AdsManager::Instance()->ShowAdsAndLoading(
      false,
      [loadGameScene](bool shown) {
        if (!shown) loadGameScene();
      },
      loadGameScene);
}

void SongUI::LoadGameScene() {
  StartCoroutine(LoadSceneWithProgress(LevelController::GetSceneGameName()));
}

engine::Routine SongUI::LoadSceneWithProgress(std::string sceneName,
                                              std::function<void(const std::string&)> show) {
  SceneController::SetScreenOrientation(sceneName);
  engine::SceneLoadOperationPtr load = engine::SceneManager::LoadSceneAsync(sceneName);
  while (load && !load->IsDone()) {
    const std::string text = GameHelper::FormatPercent(load->Progress());
    if (show)
      show(text);
    else if (SceneLoading* loading = SceneLoading::Existing())
      loading->ShowCustomLoadingText(text);
    co_yield engine::Wait::NextFrame();
  }
}

engine::Routine SongUI::EnsureSongReady(std::function<void()> onReady) {
  if (!song) co_return;
  // A web game is no stage bundle: its host brings the page onto the device, with its own progress line.
  if (song->isIncludeInBuild || song->gameType == SongGameType::WUMBIX_HTML) {
    if (onReady) onReady();
    co_return;
  }
  // False while a download interstitial is still open. Shared with the ad callbacks, which may outlive
  // the routine; read through a plain pointer (see SceneController::EnterGameCor).
  auto adStepDone = std::make_shared<bool>(false);
  if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
  co_yield engine::Wait::Seconds(0.5f);

  // A copy, because the waits below span many frames and the row can be filled with another song
  // meanwhile; the download, the check and the failure popup must all speak of the same one.
  const Song target = *song;
  engine::RoutineHandle download =
      StartCoroutine(AssetDeliveryDownload::Instance()->CheckAndDownloadMap(target, true, true, nullptr));
  // No ad is tried when the setting is below 1 or the asset is already cached, so the step counts
  // as done right away and the second wait passes.
  if (GameConfig::IS_SHOW_ADS_WHEN_DOWNLOAD_SONG < 1 || target.HasCachedAsset()) {
    *adStepDone = true;
  } else {
    // With an ad on screen the flag stays false until the second callback sets it. Without one the
    // first callback sets it at once, or the routine would wait for ever.
    AdsManager::Instance()->ShowAdsAndLoading(
        true, [adStepDone](bool shown) { *adStepDone = !shown; }, [adStepDone] { *adStepDone = true; });
  }
  // Both have to end, in either order: the download was started before the ad and runs behind it.
  // If the ad closes first, the second wait passes at once; if the download ends first, the ad
  // holds the start back.
  co_yield download;
  co_yield engine::Wait::Until([done = adStepDone.get()] { return *done; });

  // The outcome is judged by whether the map is loaded, since the end of the download routine
  // alone does not tell success from failure.
  if (AssetDeliveryDownload::Instance()->IsLoaded(target)) {
    if (onReady) onReady();
    // The overlay is left up by default so that it can cover the ad or scene the callback starts.
    // After a failure nothing follows, so it is ended there.
    if (EndsLoadingAfterDownload()) SceneLoading::EndIfShowing();
  } else {
    SceneController::DownloadSongFailPopup(target);
    SceneLoading::EndIfShowing();
  }
}

void SongUI::viewAdsToUnlock() {
  onClickSong.Invoke();
  // The song's data comes first: if it cannot be loaded the callback never runs, so the player is
  // not asked to watch an ad for a song that cannot start.
  StartCoroutine(EnsureSongReady([self = engine::Ref<SongUI>(this)] {
    if (SongUI* cell = self.Get()) cell->WatchAdToUnlock();
  }));
}

void SongUI::WatchAdToUnlock() {
  if (GameConfig::AUTO_PLAY) {
    ApplyAdUnlockStep(false);
    return;
  }
  const engine::Ref<SongUI> self(this);
  // The rewarded ad falls back to what is loaded, and ends the loading overlay whichever way it ends.
  AdsManager::Instance()->ShowRewardedAd(
      [self] {
        if (SongUI* cell = self.Get()) cell->ApplyAdUnlockStep(true);
      },
      [] {
        engine::Log::Info("No ads avaiable now");
        SceneLoading::EndIfShowing();
        TranslatedToast::ShowById("text_3001", "No ads or network is not available, please try again later");
      },
      // Closed without its reward: the overlay would otherwise stay up until its stall handling.
      [] {
        SceneLoading::EndIfShowing();
        TranslatedToast::ShowById("text_3002", "This ad is skipped");
      },
      true,
      RewardClaim{SongAdUnlock::kClaimName,
                  SongAdUnlock::ClaimArgument(gameMode, songID, totalNumAdsToUnlock)});
}

void SongUI::ApplyAdUnlockStep(bool withFeedback) {
  const int left = SongAdUnlock::CountWatchedAd(gameMode, songID, totalNumAdsToUnlock);
  // With ads still missing the row keeps its lock and shows the new count, yet the song starts, so
  // this ad still buys a play. With 3 needed, a first ad that leaves 2 shows 2 and starts the
  // song.
  if (left > 0) {
    updateSongStatus(false, left);
    StartSongChecked();
  } else {
    updateSongStatus(true, left);
    if (withFeedback) {
      TranslatedToast::ShowById("text_3003", "Unlocked successfully");
      StartSongChecked();
    } else if (ListSongController* list = listSongController.Get()) {
      list->loadListSong(list->currentTab, "", 0);
    }
  }
  if (withFeedback) AnalyticsHub::Instance().GameEvents().LogDesignEvent(WatchAdsEvent() + songID, 1);
}

void SongUI::OnClickUnlockByCoin() {
  if (!song) return;
  const int price = song->GetUnlockCoinPrice();
  // Checked before the download, so that nobody waits for a song they cannot pay for; exactly the
  // price is enough.
  if (PlayerDataStore::GetCoins() < price) {
    TranslatedToast::ShowById("text_3004", "Not enough coin!");
    return;
  }
  onClickSong.Invoke();
  StartCoroutine(EnsureSongReady([self = engine::Ref<SongUI>(this), price] {
    SongUI* cell = self.Get();
    if (!cell) return;
    // The balance is read again: the song's download may have taken a while.
    if (!SongPurchase::Buy(cell->gameMode, cell->songID, price)) {
      TranslatedToast::ShowById("text_3004", "Not enough coin!");
      return;
    }
    PlayerInfoController::Instance()->UpdatePlayerCoin();
    GameStatic::setLastSongsUnlock(cell->songID);
    GameStatic::countTotalNumberSongUnlock();
    TranslatedToast::ShowById("text_3003", "Unlocked successfully");
    cell->StartSongChecked();
  }));
}

void SongUI::DownloadSong() {
  if (!song) return;
  OfflineDownloadDialog::Show(song->id, [self = engine::Ref<SongUI>(this)] {
    if (SongUI* cell = self.Get()) cell->StartDownload();
  });
}

void SongUI::StartDownload() {
  DownloadManager* queue = DownloadManager::Instance();
  // Checked before the indicator is shown, since without a queue no outcome would come to hide it
  // again.
  if (!queue || !song) return;
  // Shown at the request; the outcome hides it again.
  if (DownloadButtonUI* button = downloadButton.Get()) SetShown(button->iconLoading, true);
  // The button of this cell while it still shows that song; a recycled cell may show another by then.
  const auto buttonFor = [self = engine::Ref<SongUI>(this)](const Song& done) -> DownloadButtonUI* {
    SongUI* cell = self.Get();
    return cell && cell->song && cell->song->id == done.id ? cell->downloadButton.Get() : nullptr;
  };
  queue->DownloadSong(
      song,
      [buttonFor](const Song& done) {
        if (DownloadButtonUI* button = buttonFor(done)) {
          SetShown(button->iconLoading, false);
          // Success also hides the button, as nothing is left to download; a failure hides only
          // the indicator, so the button stays for another try.
          button->GetGameObject()->SetActive(false);
        }
      },
      [buttonFor](const Song& done) {
        if (DownloadButtonUI* button = buttonFor(done)) SetShown(button->iconLoading, false);
      },
      nullptr);
}

}  // namespace tapline
