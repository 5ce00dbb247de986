/*
 * Supplies the two places where a count is kept, the filter object itself or the achievement
 * storage under the achievement's id, and registers both types with the asset loader.
 */
#include "game/achievements/filters/counting/countable_filters.h"

#include <limits>

#include "engine/data/data_assets.h"
#include "game/storage/storage_registry.h"

namespace tapline {

void VolatineCountableFilter::Increase() {
  // Stays at the largest int once there, since a further step would be signed overflow, which is
  // undefined.
  if (currentCount < std::numeric_limits<int>::max()) ++currentCount;
}

void NoneVolatineCountableFilter::Increase() {
  StorageRegistry::Instance().Achievements().IncreaseCounter(achievementId);
}

int NoneVolatineCountableFilter::CurrentCount() const {
  return StorageRegistry::Instance().Achievements().GetCounter(achievementId);
}

void RegisterCountingFilterTypes() {
  engine::DataAssets::RegisterType<VolatineCountableFilter>();
  engine::DataAssets::RegisterType<NoneVolatineCountableFilter>();
}

}  // namespace tapline
