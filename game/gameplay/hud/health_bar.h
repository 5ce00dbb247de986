#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/data/event_list.h"

namespace tapline {

class MapData;

// The player's health: a value between 0 and MAX_HEALTH. Every change tells the running game controller
// (OnUpdateHealthBar); reaching 0 raises onDie.
class HealthBar : public engine::Component {
 public:
  float currentHealth = 0;
  float MAX_HEALTH = 0;
  // Health per hit step; the configured increase unless the stage changes it.
  float increaseRatio = 0;
  engine::EventList<> onDie;

  static void Describe(engine::TypeBuilder<HealthBar>& type);
  void Awake() override;

  // Adds steps × increaseRatio, within 0 and MAX_HEALTH.
  void Increase(int steps);
  // Takes `amount` off, never below the smaller of the truncated current value and `floor`, nor above
  // MAX_HEALTH; a negative amount heals. Raises onDie at 0 or below.
  void Decrease(float amount, int floor);
  // Maximum from the health boost times the difficulty's maximum, else the stage's, else the default;
  // the value starts at half of it.
  void Reset(const MapData* map, float difficultyMaxHealth);
  void SetPlayerHealth(float value);
};

}  // namespace tapline
