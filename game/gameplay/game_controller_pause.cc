// GameController: the player's pause and resume, the tutorial hold and the resume with a reward.
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/video/video_player.h"
#include "engine/video/video_site_stream.h"
#include "game/ads/ads_manager.h"
#include "game/core/delayed_call.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/lucky/lucky_item_manager.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

// The stage's active components of type T (the stage swapped in last included).
template <class T>
std::vector<T*> ActiveStageComponents(const MapData* stage) {
  if (!stage) return {};
  return stage->GetGameObject()->GetComponentsInChildren<T>(false);
}

// Gives the stage's animators the speeds stored at their first pause.
void RestoreAnimatorSpeeds(const MapData* stage, const std::map<int32_t, float>& speeds) {
  for (engine::Animator* animator : ActiveStageComponents<engine::Animator>(stage)) {
    const auto stored = speeds.find(animator->GetInstanceID());
    if (stored != speeds.end()) animator->SetSpeed(stored->second);
  }
}

// The stage's video-site streams whose own object is active, inactive parents included in the search.
std::vector<engine::VideoSiteStream*> StageStreams(const MapData* stage) {
  std::vector<engine::VideoSiteStream*> streams;
  if (!stage) return streams;
  for (engine::VideoSiteStream* stream :
       stage->GetGameObject()->GetComponentsInChildren<engine::VideoSiteStream>(true))
    if (stream->GetGameObject()->ActiveSelf()) streams.push_back(stream);
  return streams;
}

}  // namespace

void GameController::PauseStageVideos() {
  const MapData* stage = mapData.Get();
  for (engine::VideoSiteStream* stream : StageStreams(stage))
    if (stream->IsReady()) stream->Pause();
  for (engine::VideoPlayer* video : ActiveStageComponents<engine::VideoPlayer>(stage)) video->Pause();
}

void GameController::PauseGame() {
  if (!CanPause()) return;
  if (gameState != GameState::PAUSE_TUTORIAL) gameState = GameState::PAUSE;
  if (MusicController* music = musicController.Get()) music->PauseMusic();
  PauseStageVideos();
  const MapData* stage = mapData.Get();
  for (engine::Animator* animator : ActiveStageComponents<engine::Animator>(stage)) {
    pausedAnimatorSpeeds.try_emplace(animator->GetInstanceID(), animator->Speed());
    animator->SetSpeed(0);
  }
  canTouchedNote = false;
}

void GameController::ResumeGame() {
  if (!CanPause()) return;
  canTouchedNote = true;
  if (gameState == GameState::PAUSE_TUTORIAL) {
    // The tutorial keeps the music and the videos held until ResumeTutorial.
    RestoreAnimatorSpeeds(mapData.Get(), pausedAnimatorSpeeds);
    return;
  }
  gameState = GameState::PREPARING;
  if (isGameStarted)
    StartCoroutine(StartGameCor(elapsedPlayTime > 0));
  else
    startGame(1);
  if (AdsManager* ads = AdsManager::ins.Get()) ads->hideBannerView(false);
}

void GameController::PauseTutorial() {
  if (gameState != GameState::PLAYING) return;
  gameState = GameState::PAUSE_TUTORIAL;
  if (MusicController* music = musicController.Get()) music->PauseMusic();
}

void GameController::ResumeTutorial() {
  if (gameState != GameState::PAUSE_TUTORIAL) return;
  gameState = GameState::PLAYING;
  if (MusicController* music = musicController.Get()) music->PlayMusic();
}

void GameController::ResumeGameAndGetReward() {
  gameState = GameState::PREPARING;
  canTouchedNote = true;
  if (LuckyItemManager* lucky = LuckyItemManager::ins.Get())
    lucky->GenerateLuckyItem(LuckyItemType::DerodEdedItemBoost);
  RewindAndRestart(&GameController::RestartAfterReward);
}

void GameController::RewindAndRestart(void (GameController::*restart)()) {
  const float rollback = GameConfig::TIME_MUSIC_ROLLBACK_AFTER_REVIVAL;
  if (MusicController* music = musicController.Get()) {
    const float now = music->GetCurrentTimePlay();
    // Never before the start of the play range, and never forward when the music is still before it.
    const float floor = std::min(music->currentSong.startTime, now);
    music->SetTimePlayMusic(std::max(now - rollback, floor));
  }
  StartCoroutine(DelayedCall::WaitThenInvoke(0.5f, [self = engine::Ref<GameController>(this), restart] {
    if (GameController* controller = self.Get()) (controller->*restart)();
  }));
  const MapData* stage = mapData.Get();
  const engine::VideoPlayer* mainVideo = stage ? stage->videoPlayer.Get() : nullptr;
  for (engine::VideoPlayer* video : ActiveStageComponents<engine::VideoPlayer>(stage))
    if (video != mainVideo) video->SetTime(std::max(0.0, video->Time() - rollback));
}

void GameController::RestartAfterReward() {
  // The notes go back to the rewound music exactly as after an audio change, then the countdown runs.
  RewindAfterAudioChange();
  startGame(0);
}

void GameController::OnMusicStarted() {
  const MapData* stage = mapData.Get();
  for (engine::VideoSiteStream* stream : StageStreams(stage))
    if (stream->HasPlayed()) {
      stream->Play();
      break;
    }
  for (engine::VideoPlayer* video : ActiveStageComponents<engine::VideoPlayer>(stage)) video->Play();
  RestoreAnimatorSpeeds(stage, pausedAnimatorSpeeds);
  // The boost's star comes once per play: the flag goes with it, so a resume brings none. Without a
  // manager the star stays owed.
  if (LuckyItemManager* lucky = LuckyItemManager::ins.Get(); lucky && BoostItemState::isDerodEdedActive) {
    lucky->GenerateLuckyItem(LuckyItemType::DerodEdedItemBoost);
    BoostItemState::isDerodEdedActive = false;
  }
  onGameStart.Invoke();
}

}  // namespace tapline
