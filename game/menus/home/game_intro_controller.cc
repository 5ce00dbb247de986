/*
 * Picks the first intro not yet marked seen, loads it into the video player, plays it and then
 * restores the screen. The choice is kept in currentIntro_, which PreloadGameIntro sets and the
 * later steps read, so the preload has to come before the play. Playing starts a timed coroutine
 * that ends the intro; a skip stops that coroutine, and both ways finish in TakeIntroAway.
 */
#include "game/menus/home/game_intro_controller.h"

#include <filesystem>
#include <string>

#include "engine/core/wait.h"
#include "engine/resources/resources.h"
#include "engine/video/video_site_stream.h"
#include "game/storage/storage_registry.h"

namespace tapline {

namespace {

// An intro's address as the player opens it: a page or file address as it is, a clip named inside the
// assets ("Video/intro.clip") as its file under the installed assets.
std::string PlayableUrl(const std::string& url) {
  // An empty url has to stay empty: joined to the root it would name the asset folder itself.
  if (url.empty() || url.find("://") != std::string::npos) return url;
  return "file://" + std::filesystem::absolute(engine::Resources::Root() / url).string();
}

}  // namespace

void GameIntroController::Describe(engine::TypeBuilder<GameIntroController>& type) {
  type.Field("gameIntroDataConfig", &GameIntroController::gameIntroDataConfig)
      .Field("youtubeVideoPlayer", &GameIntroController::youtubeVideoPlayer)
      .Field("gameIntroContainer", &GameIntroController::gameIntroContainer)
      .Field("objectsDisableWhenPlay", &GameIntroController::objectsDisableWhenPlay)
      .Operation("SkipGameIntro", &GameIntroController::SkipGameIntro);
}

void GameIntroController::Awake() {
  ins = this;
}

void GameIntroController::OnDestroy() {
  // Only the registered instance clears the reference, so a controller destroyed after a newer one
  // awoke leaves the newer one in place.
  if (ins.Get() == this) ins.Reset();
}

std::optional<GameIntroData> GameIntroController::FindUnseenIntro() const {
  const GameIntroDataConfig* config = gameIntroDataConfig.Get();
  if (!config) return std::nullopt;
  const GameIntroStorage& seen = StorageRegistry::Instance().GameIntros();
  // The order of the config list decides which unseen intro comes first. The result is a copy, so
  // currentIntro_ does not point into the config.
  for (const GameIntroData& intro : config->listGameIntroData)
    if (!seen.IsIntroSeen(intro.url)) return intro;
  return std::nullopt;
}

void GameIntroController::PreloadGameIntro() {
  currentIntro_ = FindUnseenIntro();
  // With nothing left to show, the container and the listed objects are not touched.
  if (!currentIntro_) return;
  if (engine::GameObject* container = gameIntroContainer.Get()) container->SetActive(true);
  if (YoutubeVideoPlayer* player = youtubeVideoPlayer.Get()) {
    player->GetGameObject()->GetOrAddComponent<engine::VideoSiteStream>()->SetPageUrl(
        PlayableUrl(currentIntro_->url));
    player->startTime = currentIntro_->startTime;
    player->endTime = currentIntro_->endTime;
    player->Preload();
  }
  for (const engine::Ref<engine::GameObject>& object : objectsDisableWhenPlay)
    if (engine::GameObject* hidden = object.Get()) hidden->SetActive(false);
}

bool GameIntroController::IsPlayerReady() const {
  const YoutubeVideoPlayer* player = youtubeVideoPlayer.Get();
  return player && player->isYoutubeReadyToStart && player->isVideoPlayerSeekComplete;
}

bool GameIntroController::IsPreloaded() const {
  // Having nothing to wait for counts as preloaded; otherwise a caller waiting on this would never
  // go on.
  if (!currentIntro_ || !youtubeVideoPlayer) return true;
  return IsPlayerReady();
}

void GameIntroController::PlayGameIntro() {
  YoutubeVideoPlayer* player = youtubeVideoPlayer.Get();
  if (!currentIntro_ || !player || player->isYoutubeLoadError) return;
  isPlaying = true;
  player->Play();
  // Marked at the start and not at the end, so an intro that is skipped halfway is not chosen
  // again by a later preload.
  StorageRegistry::Instance().GameIntros().MarkIntroSeen(currentIntro_->url);
  finishRoutine_ = StartCoroutine(FinishGameIntro());
}

engine::Routine GameIntroController::FinishGameIntro() {
  YoutubeVideoPlayer* player = youtubeVideoPlayer.Get();
  co_yield engine::Wait::Seconds(player ? player->GetLength() : 0);
  // Cleared first, so a later skip does not try to stop a routine that has already run out.
  finishRoutine_ = {};
  TakeIntroAway();
}

void GameIntroController::SkipGameIntro() {
  if (finishRoutine_) StopCoroutine(finishRoutine_);
  finishRoutine_ = {};
  TakeIntroAway();
}

void GameIntroController::TakeIntroAway() {
  isPlaying = false;
  if (engine::GameObject* container = gameIntroContainer.Get()) container->SetActive(false);
  for (const engine::Ref<engine::GameObject>& object : objectsDisableWhenPlay)
    if (engine::GameObject* shown = object.Get()) shown->SetActive(true);
}

void GameIntroController::OnApplicationPause(bool paused) {
  // IsPlayerReady is false without a player, so the pointer fetched below needs no check of its
  // own.
  if (!currentIntro_ || !IsPlayerReady()) return;
  YoutubeVideoPlayer* player = youtubeVideoPlayer.Get();
  if (paused)
    player->Pause();
  else if (isPlaying)  // an intro already finished or skipped is not brought back
    player->Play();
}

}  // namespace tapline
