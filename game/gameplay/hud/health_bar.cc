#include "game/gameplay/hud/health_bar.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/rewards/boost_item_state.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

void NotifyController() {
  if (GameController* controller = GameController::THIS.Get()) controller->OnUpdateHealthBar();
}

}  // namespace

void HealthBar::Describe(engine::TypeBuilder<HealthBar>& type) {
  type.Field("currentHealth", &HealthBar::currentHealth)
      .Field("MAX_HEALTH", &HealthBar::MAX_HEALTH)
      .Field("increaseRatio", &HealthBar::increaseRatio)
      .Field("onDie", &HealthBar::onDie);
}

void HealthBar::Awake() {
  if (increaseRatio <= 0) increaseRatio = static_cast<float>(GameConfig::HEALTH_INCREASE_AMOUNT);
}

void HealthBar::Increase(int steps) {
  currentHealth = std::clamp(currentHealth + static_cast<float>(steps) * increaseRatio, 0.0f, MAX_HEALTH);
  NotifyController();
}

void HealthBar::Decrease(float amount, int floor) {
  const float lowest = std::min(std::trunc(currentHealth), static_cast<float>(floor));
  currentHealth = std::min(std::max(currentHealth - amount, lowest), MAX_HEALTH);
  if (currentHealth <= 0) onDie.Invoke();
  NotifyController();
}

void HealthBar::Reset(const MapData* map, float difficultyMaxHealth) {
  float maximum = static_cast<float>(GameConfig::MAX_HEALTH);
  if (difficultyMaxHealth > 0)
    maximum = difficultyMaxHealth;
  else if (map && map->maxHealth >= 1)
    maximum = static_cast<float>(map->maxHealth);
  MAX_HEALTH = BoostItemState::GetHealthMultiplier() * maximum;
  currentHealth = MAX_HEALTH / 2;
  NotifyController();
}

void HealthBar::SetPlayerHealth(float value) {
  currentHealth = std::clamp(value, 0.0f, MAX_HEALTH);
}

}  // namespace tapline
