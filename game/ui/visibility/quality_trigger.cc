/*
 * Compares the stored quality number with each listed level at start and fires the inherited
 * trigger at most once, even when a level is listed twice.
 */
#include "game/ui/visibility/quality_trigger.h"

#include <algorithm>

#include "game/core/settings_store.h"

namespace tapline {

void QualityTrigger::Start() {
  const int quality = SettingsStore::Quality();
  if (std::ranges::any_of(qualityLevels,
                          [quality](QualityLevel level) { return static_cast<int>(level) == quality; }))
    Trigger();
}

void QualityTrigger::Describe(engine::TypeBuilder<QualityTrigger>& type) {
  type.Inherit<LogicTrigger>().Field("qualityLevels", &QualityTrigger::qualityLevels);
}

}  // namespace tapline
