// The enter-game routine of SceneController.
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

engine::Routine SceneController::EnterGameCor(Song song, GameMode mod, DifficultMode mode, bool isTryWeek,
                                              bool isContinueGame, bool isChangeSceneAfterLoaded,
                                              std::function<void()> onLoadedSceneCb, bool isShowShortAds,
                                              std::function<void(float)> onProgress) {
  if (isChangingScene) co_return;
  isChangingScene = isChangeSceneAfterLoaded;
  FireTriggers();
  co_yield engine::Wait::Seconds(delayTimeBeforeLoading);

  if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);

  LevelController* level = LevelController::ins.Get();
  if (!level) {
    engine::Log::Error("No level controller: cannot enter song " + song.id);
    if (SceneLoading* loading = SceneLoading::Existing()) loading->EndLoading();
    co_return;
  }
  level->gameDifficultMode = mode;
  // Shared with the ad callbacks, which may come after this routine has ended.
  auto isShowAds = std::make_shared<bool>(false);
  auto onAdResult = [isShowAds](bool isShown) { *isShowAds = !isShown; };
  // By value: the download runs as its own routine and may outlive this one.
  const auto progress = [onProgress](float value) {
    if (onProgress) onProgress(value);
  };

  if (song.isIncludeInBuild) {
    if (isShowShortAds)
      ShowAdsAndLoading(true, onAdResult, [isShowAds] { *isShowAds = true; });
    else
      *isShowAds = true;
    progress(1);
  } else {
    engine::RoutineHandle download =
        StartCoroutine(AssetDeliveryDownload::Instance()->CheckAndDownloadMap(song, true, true, progress));
    if (isShowShortAds) {
      ShowAdsAndLoading(true, onAdResult, [isShowAds] {
        *isShowAds = true;
        if (SceneLoading* loading = SceneLoading::Existing()) loading->ShowCustomLoadingText("100%");
      });
    } else {
      *isShowAds = true;
    }
    co_yield download;
    if (!AssetDeliveryDownload::Instance()->IsLoaded(song)) {
      if (SceneLoading* loading = SceneLoading::Existing()) loading->EndLoading();
      DownloadSongFailPopup(song);
      co_return;
    }
  }
  // The flag is read through a plain pointer: g++ 12 can destroy the temporaries of a co_yield again when
  // the frame is destroyed later, and a copied shared_ptr would then drop a reference it never took.
  co_yield engine::Wait::Until([shown = isShowAds.get()] { return *shown; });

  // The level controller may have gone while the routine waited.
  level = LevelController::ins.Get();
  if (!level) co_return;
  DebugLogger::Log("Time CheckAndDownloadMapData : " +
                   DebugLogger::TextOf(engine::Time::RealtimeSinceStartup() - level->timeStartLoadGame));
  // The skins in use load behind the overlay, so the song's set-up finds them cached.
  if (SceneLoading* loading = SceneLoading::Existing())
    loading->ShowCustomLoadingText(
        TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault("Preload custom skins ..."));
  co_yield CustomObjectCacheManager::Instance()->PreloadAll();
  level = LevelController::ins.Get();
  if (!level) co_return;
  if (isContinueGame)
    level->ContinueGame(mod, song.id, isTryWeek);
  else
    level->StartGame(mod, song.id, isTryWeek);
  if (onLoadedSceneCb) onLoadedSceneCb();
  if (!isChangeSceneAfterLoaded) co_return;

  const std::string sceneName = LevelController::GetSceneGameName();
  SetScreenOrientation(sceneName);
  AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
  co_yield engine::Wait::For(engine::SceneManager::LoadSceneAsync(sceneName));
}

}  // namespace tapline
