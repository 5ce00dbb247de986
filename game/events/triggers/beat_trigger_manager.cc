/*
 * Copies the song clock's beat, step and section once per frame and hands the same three values to
 * the registered triggers, so an action that changes the clock does not affect triggers checked
 * later that frame.
 */
#include "game/events/triggers/beat_trigger_manager.h"

#include "game/stage/playing_game.h"

namespace tapline {

void BeatTriggerManager::Awake() {
  instance = this;
}

void BeatTriggerManager::OnDestroy() {
  // A replaced manager going later leaves its successor in place.
  if (instance.Get() == this) instance.Reset();
}

void BeatTriggerManager::Update() {
  const PlayingGame* game = PlayingGame::Latest();
  const BPMTick* music = game ? game->SongClock() : nullptr;
  if (!music) return;
  const int beat = music->currentBeat;
  const int step = music->currentStep;
  const int section = music->currentSection;
  ForEachRegistered([=](BeatTrigger& trigger) { trigger.CheckAndTrigger(beat, step, section, 0); });
}

}  // namespace tapline
