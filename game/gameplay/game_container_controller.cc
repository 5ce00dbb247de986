/*
 * Runs the scene around one song's stage. Starting it unloads the assets of other songs, begins
 * the coroutine that fetches and places the stage, stops the background music and reports the
 * play. Leaving it waits for the loading animation, offers an ad and then loads the mode select
 * scene. The start, fail and complete reports build their name in one shared helper, so they match
 * for the same song and mode.
 */
#include "game/gameplay/game_container_controller.h"

#include "engine/core/enum_names.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/text/number_format.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/ranking/player_info_controller.h"
#include "game/stage/test_map.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/loading/scene_loading_icon.h"

namespace tapline {
namespace {

// A song with id 12 gives the mode's name followed by "_song_index_12"; without a level controller
// the mode counts as free play.
std::string ProgressionName(const std::string& songId) {
  const LevelController* level = LevelController::ins.Get();
  return engine::EnumToName(level ? level->gameMode : GameMode::FreePlay) + "_song_index_" + songId;
}

}  // namespace

void GameContainerController::Start() {
  const LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  if (!song) {
    DebugLogger::LogError("The game container has no song to play");
    return;
  }
  // Only reached with a song at hand, so a missing one leaves the loaded assets as they are.
  AssetDeliveryDownload::Instance()->UnloadAllCurrentAssets({song->id});
  LoadStage(*song);
  AudioManager2::Instance()->StopBGM();
  LogGASongStart(song->id);
  if (AdsManager::IsBannerNoRefreshInGameEnable()) AdsManager::Instance()->showBannerView(false);
}

void GameContainerController::LogGASongFail(const std::string& songId, int score) {
  AnalyticsHub::Instance().GameEvents().LogPlayFail(ProgressionName(songId), score);
}

void GameContainerController::LogGASongStart(const std::string& songId) {
  AnalyticsHub::Instance().GameEvents().LogPlayStart(ProgressionName(songId));
}

void GameContainerController::LogGASongComplete(const std::string& songId, int score) {
  AnalyticsHub::Instance().GameEvents().LogPlayComplete(ProgressionName(songId), score);
}

void GameContainerController::LoadStage(const Song& song) {
  StartCoroutine(LoadStageCor(song));
  PlayerInfoController::CountTimePlaySong(song.id);
}

// The song is taken by value because the coroutine runs on after LoadStage has returned, when a
// reference to the caller's song could dangle.
engine::Routine GameContainerController::LoadStageCor(Song song) {
  const TestMap* test = TestMap::Instance.Get();
  // Decided once before the wait, so the prefab is later picked from the same source that was
  // waited for.
  const bool testStage = test && test->testMap;
  if (testStage)
    co_yield engine::Wait::NextFrame();
  else
    co_yield AssetDeliveryDownload::Instance()->CheckAndDownloadMap(song, false, false, nullptr);
  const LevelController* level = LevelController::ins.Get();
  DebugLogger::Log("Load time CheckAndDownloadMap in game : " +
                   engine::NumberFormat::ToString(static_cast<float>(engine::Time::RealtimeSinceStartup()) -
                                                  (level ? level->timeStartLoadGame : 0.0f)));
  // The test stage may have gone meanwhile.
  test = TestMap::Instance.Get();
  const engine::GameObject* prefab =
      testStage ? (test ? test->testMap.Get() : nullptr) : AssetDeliveryDownload::Instance()->GetMap(song);
  if (!prefab) {
    OnStageLoadFailed(song);
    co_return;
  }
  engine::GameObject* stage = engine::Instantiate(prefab, GetTransform(), false);
  // Makes sure the copy runs even if the prefab was saved inactive.
  stage->SetActive(true);
  SceneLoading::EndIfShowing();
  if (SceneLoadingIcon* icon = SceneLoadingIcon::Instance()) icon->EndLoading();
}

void GameContainerController::OnStageLoadFailed(const Song& song) {
  ReportStageNotFound(song);
  engine::Log::Error("Map is not found from downloaded asset " + song.id);
}

void GameContainerController::GoToHome() {
  if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
  if (SceneLoadingIcon* icon = SceneLoadingIcon::Instance()) icon->StartLoading();
  AdsManager::Instance()->showBannerView(false);
  StartCoroutine(GoToHomeCor());
}

engine::Routine GameContainerController::GoToHomeCor() {
  const SceneLoadingIcon* icon = SceneLoadingIcon::Instance();
  // Gives the loading icon time to play its animation, or 0.2 seconds when there is no icon.
  co_yield engine::Wait::Seconds(icon ? icon->AnimTime() : 0.2f);
  // Shared by both callbacks below: the first leaves when no ad was shown, and after a shown ad it
  // does nothing and leaving rests with the second.
  auto leave = [] { engine::SceneManager::LoadScene(SCENE_MODE_SELECT()); };
  AdsManager::Instance()->ShowAdsAndLoading(
      true,
      [leave](bool isShown) {
        if (!isShown) leave();
      },
      leave);
}

}  // namespace tapline
