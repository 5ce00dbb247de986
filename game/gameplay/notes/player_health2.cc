/*
 * Keeps a health counter and fires the triggers of the ranges that hold it. Change and SetHP go
 * through SetWhilePlaying, which needs a playing controller; Start and RecoverFull run the
 * triggers in any state.
 */
#include "game/gameplay/notes/player_health2.h"

#include <algorithm>

#include "game/gameplay/game_controller.h"

namespace tapline {

void PlayerHealthChange::Describe(engine::RecordBuilder<PlayerHealthChange>& record) {
  record.Field("minHealth", &PlayerHealthChange::minHealth)
      .Field("maxHealth", &PlayerHealthChange::maxHealth)
      .Field("animationTrigger", &PlayerHealthChange::animationTrigger);
}

void PlayerHealth2::Describe(engine::TypeBuilder<PlayerHealth2>& type) {
  type.Field("maxHealth", &PlayerHealth2::maxHealth)
      .Field("currentHealth", &PlayerHealth2::currentHealth)
      .Field("listHealthChangeTrigger", &PlayerHealth2::listHealthChangeTrigger)
      .Operation<int>("Change", &PlayerHealth2::Change)
      .Operation<int>("SetHP", &PlayerHealth2::SetHP)
      .Operation("RecoverFull", &PlayerHealth2::RecoverFull);
}

void PlayerHealth2::Start() {
  ins = this;
  RunTriggers();
}

void PlayerHealth2::Change(int delta) {
  // Summed wide, so a stage's extreme delta cannot wrap around.
  SetWhilePlaying(static_cast<long long>(currentHealth) + delta);
}

void PlayerHealth2::SetHP(int value) {
  SetWhilePlaying(value);
}

void PlayerHealth2::SetWhilePlaying(long long value) {
  GameController* controller = GameController::THIS.Get();
  if (!controller || !controller->isPlaying()) return;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires: a maxHealth of -5 gives bounds 0 and 0. With maxHealth 20, health 3 and delta -5,
  // the sum -2 becomes 0.
  currentHealth = static_cast<int>(std::clamp<long long>(value, 0, std::max(maxHealth, 0)));
  RunTriggers();
  // The counter is read again after the triggers, so one that refills it keeps PreGameOver from
  // running.
  if (currentHealth < 1) controller->PreGameOver();
}

void PlayerHealth2::RecoverFull() {
  currentHealth = maxHealth;
  RunTriggers();
}

void PlayerHealth2::RunTriggers() {
  // A trigger may change the list; walk a copy of the ranges.
  const std::vector<PlayerHealthChange> ranges = listHealthChangeTrigger;
  for (const PlayerHealthChange& range : ranges)
    if (range.Holds(currentHealth))
      if (DoTrigger* trigger = range.animationTrigger.Get()) trigger->Trigger();
}

}  // namespace tapline
