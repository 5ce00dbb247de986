#include "game/events/triggers/beat_trigger_manager.h"

#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"

namespace tapline {

void BeatTriggerManager::Awake() {
  instance = this;
}

void BeatTriggerManager::OnDestroy() {
  // A replaced manager going later leaves its successor in place.
  if (instance.Get() == this) instance.Reset();
}

void BeatTriggerManager::Update() {
  const GameController* game = GameController::THIS.Get();
  const MusicController* music = game ? game->musicController.Get() : nullptr;
  if (!music) return;
  const int beat = music->currentBeat;
  const int step = music->currentStep;
  const int section = music->currentSection;
  ForEachRegistered([=](BeatTrigger& trigger) { trigger.CheckAndTrigger(beat, step, section, 0); });
}

}  // namespace tapline
