// GameController: moving the running song to another time (developer tools and the custom start time).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/text/number_format.h"
#include "engine/video/video_player.h"
#include "game/core/debug_logger.h"
#include "game/events/data_event_handler.h"
#include "game/events/triggers/time_music_trigger.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

// The replay's step: the frame time, or a fixed 1/60 s while the clock stands (time scale 0), so the
// replay always ends.
float ReplayStep() {
  const float frame = engine::Time::DeltaTime();
  // The step sets the cost of a jump: at 1/60 s, replaying 180 s takes about 10,800 rounds within
  // a single call.
  return frame > 0 ? frame : 1.0f / 60.0f;
}

// Gives 0 without a music player, and then MusicForJump accepts no time except 0.
float SongLength(const MusicController& music) {
  MusicPlayer* player = music.musicPlayer.Get();
  return player ? player->GetLength() : 0.0f;
}

// Null (logged) unless the music can move to `newTime`, a time within the song.
MusicController* MusicForJump(MusicController* music, float newTime, const char* what) {
  // A missing controller is refused silently; only a time outside the song is logged.
  if (!music) return nullptr;
  const float length = SongLength(*music);
  if (std::isfinite(newTime) && newTime >= 0 && newTime <= length) return music;
  DebugLogger::LogError(std::string(what) + " refused: " + engine::NumberFormat::ToString(newTime) +
                        " s is outside the song (0 to " + engine::NumberFormat::ToString(length) + " s)");
  return nullptr;
}

std::vector<TimeMusicTrigger*> TriggersByTime() {
  std::vector<TimeMusicTrigger*> triggers = engine::FindObjectsOfType<TimeMusicTrigger>();
  // Callers depend on this order: DebugSkipToNextEvent takes the first trigger ahead as the
  // nearest one. Triggers with equal times keep the order in which they were found.
  std::stable_sort(
      triggers.begin(), triggers.end(),
      [](const TimeMusicTrigger* a, const TimeMusicTrigger* b) { return a->timeTrigger < b->timeTrigger; });
  return triggers;
}

}  // namespace

// The pools do not exist until initGame makes them, hence the null check.
void GameController::ReleaseAllNotes() {
  auto release = [](GameObjectPool* pool) {
    if (pool) pool->ReleaseAll();
  };
  release(boxSquarePool.get());
  release(boxSquareLongPool.get());
  for (auto& [key, pool] : specialBoxPoolHash) release(pool.get());
}

// Jumps to an absolute time, forwards or back. A refused time returns before any state has
// changed.
void GameController::SeekToTime(float newTime) {
  MusicController* music = MusicForJump(musicController.Get(), newTime, "Seek");
  if (!music) return;
  // Must be read before the music is moved, since the distance of the jump is measured from it.
  const float oldTime = music->GetCurrentTimePlay();
  music->SetTimePlayMusic(newTime);
  ReleaseAllNotes();
  ResetSpawnBookkeeping();
  const float moved = oldTime - newTime + timeMoving;
  UpdateBoxPosition(isNoteDownToUp ? boxSpeed * moved : -boxSpeed * moved);
  elapsedPlayTime += moved;
  // jumpLead takes up the difference between the change in elapsedPlayTime and the change in music
  // time. Going from 30 s back to 10 s with timeMoving 2, elapsedPlayTime grows by 22 while the
  // music moves by -20, so jumpLead grows by 42.
  jumpLead += moved - (newTime - oldTime);
  spawnClock = elapsedPlayTime < timeMoving ? elapsedPlayTime : music->GetCurrentTimePlay() + timeMoving;
  music->DebugSeekNoteToTime(newTime);

  std::vector<TimeMusicTrigger*> due = TriggersByTime();
  // A trigger exactly at newTime is kept.
  due.erase(std::remove_if(due.begin(), due.end(),
                           [newTime](const TimeMusicTrigger* t) { return t->timeTrigger > newTime; }),
            due.end());
  DataEventHandler* events = DataEventHandler::ins.Get();
  const float length = SongLength(*music);
  const float step = ReplayStep();
  // The kept triggers are stepped through the whole song length, while data events are replayed
  // only for times before newTime.
  for (float replay = 0; replay < length;) {
    replay += step;
    for (TimeMusicTrigger* trigger : due) trigger->DebugCheckAndTrigger(replay);
    if (events && replay < newTime) events->TriggerEvent(replay);
  }
}

// Jumps by a relative amount, which may be negative as long as the target stays within the song.
void GameController::SkipTime(float seconds) {
  MusicController* music = musicController.Get();
  if (!music) return;
  const float newTime = music->GetCurrentTimePlay() + seconds;
  if (!std::isfinite(seconds) || !MusicForJump(music, newTime, "Skip")) return;
  music->SetTimePlayMusic(newTime);
  ReleaseAllNotes();
  // Skipping 5 s with timeMoving 2 moves the notes by 7 s of travel and adds 7 to elapsedPlayTime.
  // The music moves by 5, so jumpLead grows by the remaining 2.
  const float moved = timeMoving + seconds;
  UpdateBoxPosition(isNoteDownToUp ? boxSpeed * moved : -boxSpeed * moved);
  elapsedPlayTime += moved;
  jumpLead += timeMoving;
  music->SkipNoteToTime(newTime);

  const std::vector<TimeMusicTrigger*> triggers = engine::FindObjectsOfType<TimeMusicTrigger>();
  DataEventHandler* events = DataEventHandler::ins.Get();
  const float step = ReplayStep();
  // Replays from the start of the song, not from the time before the skip, and stops short of
  // newTime. Unlike SeekToTime, it offers each time to every trigger, in the order found.
  for (float replay = 0; replay < newTime; replay += step) {
    for (TimeMusicTrigger* trigger : triggers) trigger->CheckAndTrigger(replay);
    if (events) events->TriggerEvent(replay);
  }
}

void GameController::DebugSkipTime(float seconds) {
  SkipTime(seconds);
  const MapData* stage = mapData.Get();
  if (!stage) return;
  for (engine::VideoPlayer* video :
       stage->GetGameObject()->GetComponentsInChildren<engine::VideoPlayer>(true)) {
    // SkipTime does not move videos, so those still playing are stopped and hidden here.
    if (!video->IsPlaying() || !video->GetGameObject()->ActiveSelf()) continue;
    video->Stop();
    video->GetGameObject()->SetActive(false);
  }
}

// Goes to SkipTime directly, so stage videos are left as they are.
void GameController::DebugSkipTimeStatic(float seconds) {
  if (GameController* running = THIS.Get())
    running->SkipTime(seconds);
  else
    DebugLogger::LogWarning("Skip time: no song is running");
}

void GameController::DebugSkipToNextEvent() {
  const DataEventHandler* events = DataEventHandler::ins.Get();
  MusicController* music = musicController.Get();
  if (!events || !music) return;
  // The song's end stands in when no trigger lies ahead, so the data event then decides the
  // target.
  float triggerTime = SongLength(*music);
  for (const TimeMusicTrigger* trigger : TriggersByTime())
    if (IsTriggerAhead(*trigger)) {
      triggerTime = trigger->timeTrigger;
      break;
    }
  const NoteEventData* next = events->GetNextEvent();
  if (!next) return;
  const TestGameConfig* config = events->testGameConfig.Get();
  // The earlier of trigger and event wins, less the offset. At 20 s, with a trigger at 35, an
  // event at 30 and an offset of 1, the skip is 9 s and lands at 29.
  DebugSkipTime(std::min(triggerTime, next->startTime) - music->GetCurrentTimePlay() -
                (config ? config->timeOffsetEventSkip : TestGameConfig::kDefaultTimeOffsetEventSkip));
}

bool GameController::IsTriggerAhead(const TimeMusicTrigger& trigger) {
  MusicController* music = musicController.Get();
  return music && trigger.timeTrigger > music->GetCurrentTimePlay();
}

}  // namespace tapline
