// GameController: the stage's (or the song bundle's) start animations, the skip of a running stage sequence,
// the dialogue and video kinds of a sequence object and the preload of the stage's videos.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/video/video_player.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/notes/youtube_video_player.h"
#include "game/stage/in_game_animation_control.h"
#include "game/stage/map_data.h"
#include "game/storage/player_selection_storage.h"

namespace tapline {
namespace {

// An object without the component is given one, so SkipAnimation can mark isPlayed on it and
// SkipStageAnimationsCor can read the mark later.
InGameAnimationControl* ControlOf(engine::GameObject& object) {
  InGameAnimationControl* control = object.GetComponent<InGameAnimationControl>();
  return control ? control : object.AddComponent<InGameAnimationControl>();
}

// Waits until the video is prepared or its preparation has ended without it (its time-out included).
engine::RoutineItem UntilPreparedOrFailed(const engine::Ref<engine::VideoPlayer>& video) {
  // Call this after Prepare(), because a video that is not preparing ends the wait at once. A
  // destroyed video ends it too, so callers must test the handle again before using it.
  return engine::Wait::Until([video] { return !video || video->IsPrepared() || !video->IsPreparing(); });
}

// A video without a clip, such as one played from a URL, yields an empty name.
std::string ClipName(const engine::VideoPlayer& video) {
  const engine::VideoClip* clip = video.Clip();
  return clip ? clip->Name() : std::string();
}

}  // namespace

// With a stage present, a startAnimations that is already set, even to an empty list, makes the
// call return, so the stage's list is taken once. Without a stage the list is whatever
// PlayBundleStartAnimation has put there.
void GameController::PlayStartAnimations() {
  MapData* stage = mapData.Get();
  if (stage && startAnimations) return;
  if (stage) startAnimations = stage->listStartAnimation;
  const LevelController* level = LevelController::ins.Get();
  // With the setting at 0, anything but story mode loses its start, end and lose lists here, and
  // the emptied start list then ends the call below. A missing level controller counts as not
  // being in story mode.
  if (GameConfig::IS_SHOW_ANIMATION_START_END_IN_FREEPLAY == 0 && !(level && level->IsStoryMode()))
    ClearStageAnimations();
  if (!startAnimations || startAnimations->empty()) return;
  // Reset before StartCoroutine, since the routine may run to its end inside that call and a later
  // reset would wipe out its result.
  isStartAnimationDone = false;
  // The running sequence has its own copy, so clearing startAnimations does not change what
  // SkipAnimation walks through.
  playingStartAnimations = *startAnimations;
  startAnimationRoutine = StartCoroutine(RunStartAnimationsCor());
}

// Handles only songs that are not included in the build and that name a start animation. A prefab
// missing from the bundle is logged, and the start goes on without it.
void GameController::PlayBundleStartAnimation(const Song& song) {
  if (song.isIncludeInBuild || song.StartAnimationPrefabId.empty()) return;
  const engine::GameObject* prefab =
      AssetDeliveryDownload::Instance()->GetMapAssetFromBunlde(song.StartAnimationPrefabId);
  if (!prefab) {
    engine::Log::Error("The bundle of " + song.id + " has no start animation " + song.StartAnimationPrefabId);
    return;
  }
  engine::GameObject* animation = engine::Instantiate(prefab);
  LogLoadTime("Load time startAnimation - " + song.StartAnimationPrefabId + " : ");
  // Replaces any earlier list with this single object, which must be in place before
  // PlayStartAnimations reads it.
  startAnimations.emplace({engine::Ref<engine::GameObject>(animation)});
  if (engine::GameObject* parent = background.Get())
    animation->GetTransform()->SetParent(parent->GetTransform());
  PlayStartAnimations();
}

// startAnimations is emptied but stays set, so with a stage present a later PlayStartAnimations
// returns early instead of reading the stage's list again.
void GameController::ClearStageAnimations() {
  MapData* stage = mapData.Get();
  if (startAnimations) startAnimations->clear();
  if (!stage) return;
  // The start list taken from the stage is the stage's own.
  stage->listStartAnimation.clear();
  stage->listEndAnimation.clear();
  stage->listLoseAnimation.clear();
}

engine::Routine GameController::RunStartAnimationsCor() {
  return RunStageSequenceCor(&GameController::ReadyToStart);
}

void GameController::DestroyStartAnimations() {
  MapData* stage = mapData.Get();
  if (!stage) return;
  // If the start was never played, the objects to destroy still have to come from the stage's own
  // list.
  if (!startAnimations) startAnimations = stage->listStartAnimation;
  for (const engine::Ref<engine::GameObject>& object : *startAnimations)
    if (engine::GameObject* live = object.Get()) engine::Destroy(live);
  startAnimations->clear();
  stage->listStartAnimation.clear();
}

// Marks the leading run of skippable objects as played, then swaps the running routine for one
// that plays the rest. For example, with A already played, B skippable and C not, B gets marked
// and the loop stops at C; SkipStageAnimationsCor then hides A and B and plays C and whatever
// unplayed objects follow.
void GameController::SkipAnimation() {
  // A sequence that has finished (its routine may have ended inside its own start) is not skipped again.
  if (!startAnimationRoutine || isStartAnimationDone) return;
  for (const engine::Ref<engine::GameObject>& entry : playingStartAnimations) {
    engine::GameObject* object = entry.Get();
    if (!object) continue;
    InGameAnimationControl* control = ControlOf(*object);
    if (control->isPlayed) continue;
    // The first unplayed object that may not be skipped ends the skip.
    if (!control->canIgnore) break;
    control->isPlayed = true;
  }
  // The old routine is stopped before its handle is overwritten; otherwise both routines would
  // work through the sequence together.
  StopCoroutine(startAnimationRoutine);
  startAnimationRoutine = StartCoroutine(SkipStageAnimationsCor());
}

engine::Routine GameController::SkipStageAnimationsCor() {
  // The local copy lives in the coroutine's frame, so entry stays valid across the co_yield even
  // if playingStartAnimations is replaced meanwhile.
  const std::vector<engine::Ref<engine::GameObject>> sequence = playingStartAnimations;
  for (const engine::Ref<engine::GameObject>& entry : sequence) {
    engine::GameObject* object = entry.Get();
    if (!object) continue;
    const InGameAnimationControl* control = object->GetComponent<InGameAnimationControl>();
    // Objects behind the one that ended the skip may have no control, and they are played like
    // unplayed ones.
    if (control && control->isPlayed)
      object->SetActive(false);
    else
      co_yield PlayInGameAnimationCor(entry);
  }
  if (GameUI* ui = gameUI.Get()) ui->EndAnimation();
  FinishStageSequence();
}

// Unlike SkipAnimation, this ignores canIgnore and plays nothing further: it reports the start as
// done, stops the routine and hides every active start, end and lose object.
void GameController::SkipAnimationOld() {
  if (onStartAnimationDone) onStartAnimationDone();
  if (startAnimationRoutine) StopCoroutine(startAnimationRoutine);
  startAnimationRoutine = {};
  std::vector<engine::Ref<engine::GameObject>> objects = startAnimations.value_or(decltype(objects){});
  if (const MapData* stage = mapData.Get()) {
    objects.insert(objects.end(), stage->listEndAnimation.begin(), stage->listEndAnimation.end());
    objects.insert(objects.end(), stage->listLoseAnimation.begin(), stage->listLoseAnimation.end());
  }
  for (const engine::Ref<engine::GameObject>& entry : objects)
    if (engine::GameObject* object = entry.Get(); object && object->ActiveSelf()) object->SetActive(false);
  if (GameUI* ui = gameUI.Get()) ui->EndAnimation();
}

void GameController::FinishStageSequence() {
  // Cleared first: a skip pressed once the sequence is over must not finish it a second time.
  startAnimationRoutine = {};
  // Called through a copy, so the callback may replace or clear onStartAnimationDone while it is
  // running.
  if (std::function<void()> finish = onStartAnimationDone) finish();
}

// The handle must be live on entry. A custom map's dialogue is chosen only if that map is not the
// default and the stage allows changing the character; otherwise a songID of "abc" loads
// "maps/abcDialogue".
engine::Routine GameController::PlayDialogAnimationCor(engine::Ref<Dialog> dialog) {
  const MapData* stage = mapData.Get();
  const bool customStage = !customMapId.empty() && customMapId != PlayerSelectionStorage::DEFAULT_MAP &&
                           stage && stage->isAllowChangeCharacter;
  // The text is a built-in resource, whose loader refuses names that would leave its folder.
  dialog->Load("maps/" + (customStage ? customMapId : songID) + "Dialogue", nullptr);
  // Either switching the dialogue's object off or destroying it lets the sequence go on.
  co_yield engine::Wait::Until([dialog] { return !dialog || !dialog->GetGameObject()->ActiveSelf(); });
}

engine::Routine GameController::PlayVideoSiteAnimationCor(engine::Ref<YoutubeVideoPlayer> stream) {
  currentAnimationVideo = stream;
  stream->GetGameObject()->SetActive(true);
  stream->Preload();
  // Readiness alone is not enough, as the seek must be complete too. An error or a destroyed
  // stream also ends the wait, so a broken stream cannot hold up the sequence.
  co_yield engine::Wait::Until([stream] {
    return !stream || stream->isYoutubeLoadError ||
           (stream->isYoutubeReadyToStart && stream->isVideoPlayerSeekComplete);
  });
  if (stream && !stream->isYoutubeLoadError) {
    stream->Play();
    co_yield engine::Wait::Seconds(stream->GetLength());
  }
  // The stream may have been destroyed during the waits, so it is looked up again. A stream that
  // failed to load is paused and hidden here as well.
  if (YoutubeVideoPlayer* live = stream.Get()) {
    live->Pause();
    live->GetGameObject()->SetActive(false);
  }
  currentAnimationVideo.Reset();
}

// A video with a clip goes straight to Play(), while one without is prepared first and passed over
// if that fails. The handle must be live on entry.
engine::Routine GameController::PlayEngineVideoAnimationCor(engine::Ref<engine::VideoPlayer> video) {
  video->GetGameObject()->SetActive(true);
  video->SetTargetCamera(mainCamera.Get());
  if (!video->Clip()) {
    video->Prepare();
    co_yield UntilPreparedOrFailed(video);
    if (video && !video->IsPrepared()) {
      engine::Log::Error("Stage video " + video->Url() + " did not prepare; it is passed over");
      video->GetGameObject()->SetActive(false);
      co_return;
    }
  }
  // Reached with an empty handle when the video was destroyed during preparation.
  if (!video) co_return;
  video->Play();
  // The end is timed, with one second to spare: a 12-second clip is stopped after 13 seconds.
  co_yield engine::Wait::Seconds(static_cast<float>(video->Clip() ? video->ClipLength() : video->Length()) +
                                 1);
  if (engine::VideoPlayer* live = video.Get()) {
    live->Stop();
    live->GetGameObject()->SetActive(false);
  }
}

// Prepares the stage's clips one after another, each moved under this controller for the time
// being and then put back with its former parent and play-on-awake setting.
engine::Routine GameController::PreloadVideosCor() {
  MapData* stage = mapData.Get();
  if (!stage) co_return;
  bool preloaded = false;
  // Held by handle: a video may be destroyed while an earlier one prepares.
  std::vector<engine::Ref<engine::VideoPlayer>> videos;
  for (engine::VideoPlayer* found :
       stage->GetGameObject()->GetComponentsInChildren<engine::VideoPlayer>(true))
    videos.emplace_back(found);
  for (const engine::Ref<engine::VideoPlayer>& video : videos) {
    engine::VideoPlayer* found = video.Get();
    // Videos without a clip are left to PlayEngineVideoAnimationCor, which prepares them when
    // their turn comes.
    if (!found || !found->Clip() || found->IsPlaying()) continue;
    preloaded = true;
    const bool playOnAwake = found->PlayOnAwake();
    const bool active = found->GetGameObject()->ActiveSelf();
    // Held by handle because the parent, like the video, may be destroyed during the wait.
    const engine::Ref<engine::Transform> parent(found->GetTransform()->Parent());
    // Switched off before the object is activated, so that activation does not start playback.
    found->SetPlayOnAwake(false);
    found->GetGameObject()->SetActive(true);
    found->GetTransform()->SetParent(GetTransform(), true);
    DebugLogger::Log("Preload video : " + ClipName(*found));
    found->Prepare();
    co_yield UntilPreparedOrFailed(video);
    engine::VideoPlayer* live = video.Get();
    if (!live) continue;
    const bool prepared = live->IsPrepared();
    if (prepared)
      DebugLogger::Log("Preload video finished : " + ClipName(*live));
    else
      engine::Log::Error("Stage video " + ClipName(*live) + " did not prepare; it stays hidden");
    live->SetPlayOnAwake(playOnAwake);
    live->GetTransform()->SetParent(parent.Get(), true);
    // Only a prepared video that was active before ends up active; one that was hidden is hidden
    // again.
    live->GetGameObject()->SetActive(prepared && active);
  }
  // Video-site streams need the network, which this build does not reach: none is preloaded. The frame
  // of settling after a preload is spared a stage without videos, whose load then ends in its own frame.
  if (preloaded) co_yield engine::Wait::NextFrame();
}

}  // namespace tapline
