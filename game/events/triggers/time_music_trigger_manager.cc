#include "game/events/triggers/time_music_trigger_manager.h"

#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"

namespace tapline {

void TimeMusicTriggerManager::Awake() {
  instance = this;
}

void TimeMusicTriggerManager::OnDestroy() {
  // A replaced manager going later leaves its successor in place.
  if (instance.Get() == this) instance.Reset();
}

void TimeMusicTriggerManager::Update() {
  const GameController* game = GameController::THIS.Get();
  MusicController* music = game ? game->musicController.Get() : nullptr;
  if (!music || objects.empty()) return;
  const float time = music->GetCurrentTimePlay();
  ForEachRegistered([time](TimeMusicTrigger& trigger) { trigger.CheckAndTrigger(time); });
}

}  // namespace tapline
