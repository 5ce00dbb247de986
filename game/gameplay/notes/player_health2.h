#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/do_trigger.h"

namespace tapline {

// One hit-point range [minHealth, maxHealth], both ends included, and the action it triggers.
struct PlayerHealthChange {
  int minHealth = 0;
  int maxHealth = 0;
  engine::Ref<DoTrigger> animationTrigger;

  bool Holds(int health) const { return minHealth <= health && health <= maxHealth; }

  static void Describe(engine::RecordBuilder<PlayerHealthChange>& record);
};

// A whole-number hit-point counter a stage can carry: stage animations change or set it, a revival
// refills it, its ranges trigger actions, and at 0 the play goes to the pre-game-over.
class PlayerHealth2 : public engine::Component {
 public:
  // The counter that started last.
  inline static engine::Ref<PlayerHealth2> ins;

  int maxHealth = 20;
  int currentHealth = 20;
  std::vector<PlayerHealthChange> listHealthChangeTrigger;

  static void Describe(engine::TypeBuilder<PlayerHealth2>& type);
  void Start() override;

  // Only while the running controller plays: the counter moves within 0 and maxHealth, every range
  // holding it triggers, and below 1 the controller's PreGameOver runs (again on every further change).
  void Change(int delta);
  void SetHP(int value);
  // In any state: full, then the ranges holding it trigger.
  void RecoverFull();

 private:
  void RunTriggers();
  void SetWhilePlaying(long long value);
};

}  // namespace tapline
