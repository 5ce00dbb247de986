/*
 * Polls the running game's song time each frame and invokes onTrigger at the first reading at or
 * past timeTrigger; isTriggered then blocks repeats until a debug check with an earlier time
 * clears it.
 */
#include "game/events/time_music_trigger.h"

#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"

namespace tapline {

void TimeMusicTrigger::CheckAndTrigger(float time) {
  if (isTriggered || time < timeTrigger) return;
  isTriggered = true;
  onTrigger.Invoke();
}

void TimeMusicTrigger::DebugCheckAndTrigger(float time) {
  if (time < timeTrigger) {
    isTriggered = false;
    return;
  }
  CheckAndTrigger(time);
}

void TimeMusicTrigger::Update() {
  const GameController* game = GameController::THIS.Get();
  if (!game || !game->isPlaying()) return;
  if (MusicController* music = game->musicController.Get()) CheckAndTrigger(music->GetCurrentTimePlay());
}

}  // namespace tapline
