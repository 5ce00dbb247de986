/*
 * Passes the song's play time to the registered time triggers each frame. The time is read once
 * before the loop, so they are tested against one value whatever the actions of earlier triggers
 * do.
 */
#include "game/events/triggers/time_music_trigger_manager.h"

#include "game/stage/playing_game.h"

namespace tapline {

void TimeMusicTriggerManager::Awake() {
  instance = this;
}

void TimeMusicTriggerManager::OnDestroy() {
  // A replaced manager going later leaves its successor in place.
  if (instance.Get() == this) instance.Reset();
}

void TimeMusicTriggerManager::Update() {
  const PlayingGame* game = PlayingGame::Latest();
  BPMTick* music = game ? game->SongClock() : nullptr;
  if (!music || objects.empty()) return;
  const float time = music->GetCurrentTimePlay();
  ForEachRegistered([time](TimeMusicTrigger& trigger) { trigger.CheckAndTrigger(time); });
}

}  // namespace tapline
