/*
 * Runs the home screen from its first frame to the handover to the next scene. RunStartup does
 * this as a coroutine: the bookkeeping of a first start, the wait for the song data, a background
 * load of the next scene and last the intro video. The start button and the matched game event
 * both go through Enter, which can come before or after that load exists, so the two sides meet
 * through isEnterRequested and loadOperation. Callbacks handed to ads and popups hold a Ref, as
 * they can run after Home is gone.
 */
#include "game/menus/home/home_controller.h"

#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/core/wait.h"
#include "game/ads/ads_consent_step.h"
#include "game/ads/app_open_ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/game_config.h"
#include "game/cosmetics/cosmetic_refreshes.h"
#include "game/menus/home/game_intro_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/dialogs/rate_popup.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

// The server's newer catalogues replace the built-in ones before the menus open; Home's first frame,
// under the intro, needs none of them, so their documents are read from the next frame on.
engine::Routine StartCosmeticRefreshesNextFrame() {
  co_yield engine::Wait::NextFrame();
  StartCosmeticRefreshes();
}

}  // namespace

void HomeController::Describe(engine::TypeBuilder<HomeController>& type) {
  type.Inherit<SceneController>()
      .Field("textIntroPrefab", &HomeController::textIntroPrefab)
      .Field("ratePopup", &HomeController::ratePopup)
      .Operation("EnterGame", &HomeController::EnterGame);
}

void HomeController::Awake() {
  SceneController::Awake();
  SettingController::SettingDefaultLanguage();
}

void HomeController::Start() {
  SceneController::Start();
  // From Home the mode select opens on its modes; only a return from a song reopens its sub-screen.
  ForgetSubScreenOf(SceneController::SCENE_MODE_SELECT());
  SettingController::ApplySetting();
  if (textIntroPrefab && GameConfig::ENABLE_INTRO_TEXT > 0) engine::Instantiate(textIntroPrefab.Get());
  StartCoroutine(RunStartup());
  if (LevelController* level = LevelController::ins.Get()) level->previewRecordedData.reset();
}

engine::Routine HomeController::RunStartup() {
  if (SceneLoading* loading = SceneLoading::Instance())
    loading->ShowCustomLoadingText(TranslatedToast::Translate("Loading Config"));
  std::string nextSceneName = SceneController::SCENE_MODE_SELECT();
  // Copied before the flag is cleared below: the rating question comes after a yield and still has
  // to know that this was the first Home.
  const bool firstHomeOfStart = PlayerDataStore::isFirstHomeStart;
  if (firstHomeOfStart) {
    // The count goes up before it is tested, so a stored 0 becomes 1 and the very first launch
    // passes the test for 1. The rating question further down sees the same raised count, so it
    // can first come on the third start.
    PlayerDataStore::IncrementGamesPlayed();
    LevelController* level = LevelController::ins.Get();
    if (level && PlayerDataStore::GetGamesPlayed() == 1 &&
        GameConfig::IS_GO_TO_SCENE_GAME_IN_FIRST_TIME == 1) {
      // The tutorial song is chosen only when its id is set and the level controller finds it, a
      // negative index meaning it did not. In either case the next scene is the game scene, with
      // whatever song the level controller then holds.
      if (const std::string& tutorial = GameConfig::TUTORIAL_SONG_ID; !tutorial.empty()) {
        if (const int index = level->GetCurrentSongIndex(tutorial); index >= 0) {
          level->currentSongId = index;
          level->gameMode = GameMode::FreePlay;
          PlayerDataStore::IsTutorialPlay = true;
        }
      }
      nextSceneName = LevelController::GetSceneGameName();
    }
    PlayerDataStore::isFirstHomeStart = false;
    LoadAndShowOpenAds();
    StartCoroutine(StartCosmeticRefreshesNextFrame());
    // Started here, the video can load during the waits below; it is played only at the end of
    // this routine.
    if (GameIntroController* intro = GameIntroController::ins.Get()) intro->PreloadGameIntro();
  }
  co_yield engine::Wait::EndOfFrame();
  AdsConsentStep::Init();
  // After the panels have started; a player new to the game is not asked.
  if (RatePopup* rate = ratePopup.Get();
      rate && firstHomeOfStart && PlayerDataStore::GetGamesPlayed() >= kStartsBeforeRateQuestion)
    rate->RandomShow();

  const engine::Ref<SongDataLoaderController> loader(
      engine::FindObjectOfType<SongDataLoaderController>(true));
  isShowingDialogConfirmSkipDownloadSong = false;
  // Without a loader in the scene there is no song data to wait for, and the routine goes straight
  // on to the scene load.
  if (loader) {
    isSkipDownloadSongData = false;
    if (SceneLoading* loading = SceneLoading::Instance())
      loading->ShowCustomLoadingTextWithSkipButton(
          TranslatedToast::Translate("Loading Song Data"), [this] { OnClickSkipDownloadSongData(); }, false);
    // The wait ends in three ways: the player confirms the skip, the loader is destroyed, or the
    // download is done. The loader is fetched anew from its Ref at each check because it can go
    // away between frames.
    co_yield engine::Wait::Until([this, loader] {
      const SongDataLoaderController* current = loader.Get();
      return isSkipDownloadSongData || !current || current->isDownloadedSongData;
    });
  }

  // A scene change begun meanwhile (a tap during the wait, or a song entered from here) goes on; a
  // preload now would cancel it.
  if (isChangingScene || engine::SceneManager::IsLoading()) co_return;
  loadOperation = engine::SceneManager::LoadSceneAsync(nextSceneName);
  // The request flag decides the hold: false keeps the loaded scene back until Enter allows it,
  // true lets it appear as soon as it is ready.
  if (loadOperation) loadOperation->SetAllowSceneActivation(isEnterRequested);
  // From here on an app-open ad that finishes loading is no longer shown.
  isNextSceneLoading = true;
  // Ended even when it is not up: that also takes away the skip button the song-data wait showed.
  if (SceneLoading* loading = SceneLoading::Existing()) loading->EndLoading();
  // The download can finish while the skip question is still open. The flag is then still set, as
  // neither button was pressed, and the popup is closed here.
  if (isShowingDialogConfirmSkipDownloadSong) {
    if (CommonPopup* popup = CommonPopup::ins()) popup->Hide();
  }
  if (!PlayerDataStore::IsSameAppVersion())
    AnalyticsHub::Instance().GameEvents().LogDesignEvent(
        "Application:Version:" + GameConfig::GAME_VERSION_STR, 1);
  // The intro plays once it is ready, or at once when the player asks to enter a game.
  if (GameIntroController* intro = GameIntroController::ins.Get(); intro && intro->HasGameIntroAvailable()) {
    // Held as a Ref across the wait: if the intro controller is destroyed meanwhile, the wait ends
    // and nothing is played.
    const engine::Ref<GameIntroController> waited(intro);
    co_yield engine::Wait::Until(
        [this, waited] { return !waited || waited->IsPreloaded() || isEnterRequested; });
    if (GameIntroController* ready = waited.Get()) ready->PlayGameIntro();
  }
}

void HomeController::LoadAndShowOpenAds() {
  StartCoroutine(LoadOpenAdsRoutine());
}

engine::Routine HomeController::LoadOpenAdsRoutine() {
  AppOpenAdsManager::Instance()->AppOpen_LoadAds([self = engine::Ref<HomeController>(this)] {
    if (HomeController* home = self.Get()) home->OnOpenAdLoaded();
  });
  // The callback above does the work; this yield is what makes the function a coroutine that
  // StartCoroutine can run.
  co_yield nullptr;
}

void HomeController::OnOpenAdLoaded() {
  // The ad can arrive much later than it was asked for. One that loads during the song-data wait
  // is shown; one that arrives after another scene became active is not.
  if (engine::SceneManager::ActiveSceneName() == SceneController::SCENE_HOME && !isNextSceneLoading)
    AppOpenAdsManager::Instance()->AppOpen_ShowAdIfAvailable(false);
}

void HomeController::OnClickSkipDownloadSongData() {
  CommonPopup* popup = CommonPopup::ins();
  if (!popup) return;
  // Tells RunStartup that there is a popup to close if the download ends before the player
  // answers.
  isShowingDialogConfirmSkipDownloadSong = true;
  const engine::Ref<HomeController> self(this);
  popup->Show(
      "",
      TranslatedToast::Translate(
          "Skip download data will be missing latest song or character data, are you sure?"),
      TranslatedToast::Translate("Yes"),
      [self] {
        // The popup and the overlay are taken down even when Home is gone. The skip flag, which
        // releases the wait in RunStartup, is set only on a Home that still exists.
        if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
        SceneLoading::EndIfShowing();
        if (HomeController* home = self.Get()) {
          home->isSkipDownloadSongData = true;
          home->isShowingDialogConfirmSkipDownloadSong = false;
        }
      },
      TranslatedToast::Translate("No"),
      [self] {
        if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
        // The skip flag stays false, so the wait for the song data goes on.
        if (HomeController* home = self.Get()) home->isShowingDialogConfirmSkipDownloadSong = false;
      },
      true);
}

void HomeController::Enter(const std::string& subScreen) {
  // Set before anything else, because the intro wait in RunStartup also ends on it.
  isEnterRequested = true;
  // Before RunStartup has made the load there is nothing to release, so the mode select is loaded
  // directly, even on a first launch that was to open the game scene. RunStartup then finds the
  // scene change under way and stops.
  if (!loadOperation) {
    if (!subScreen.empty()) ModeSelectController::preSubscene = subScreen;
    LoadScene(SceneController::SCENE_MODE_SELECT());
    return;
  }
  loadOperation->SetAllowSceneActivation(true);
  AudioManager2::Instance()->PlaySFX("clickText", "", -1);
  if (!subScreen.empty()) ModeSelectController::preSubscene = subScreen;
}

void HomeController::EnterGame() {
  Enter("");
}

void HomeController::OnLoadFreePlayScene(const MatchedGameEventModel& event) {
  if (LevelController* level = LevelController::ins.Get()) {
    level->screenId = event.screenId;
    level->screenName = event.screenType;
    // The week is taken from the first song found under the event's id; with no such song,
    // currentWeek keeps its value.
    if (const SongPtr song = level->FirstSongOfModOrWeek(event.screenId)) level->currentWeek = song->week;
  }
  Enter(event.screenType);
}

}  // namespace tapline
