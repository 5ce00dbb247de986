/*
 * Combines named GameConfig integers into one answer, stopping at the first that settles it; the
 * order of the names does not affect the result.
 */
#include "game/ui/visibility/object_enable_by_multi_game_config.h"

#include "game/core/game_config_fields.h"

namespace tapline {

void ObjectEnableByMultiGameConfig::Describe(engine::TypeBuilder<ObjectEnableByMultiGameConfig>& type) {
  type.Field("gameConfigVariableName", &ObjectEnableByMultiGameConfig::gameConfigVariableName)
      .Field("conditionMode", &ObjectEnableByMultiGameConfig::conditionMode);
}

bool ObjectEnableByMultiGameConfig::IsEnabled() {
  switch (conditionMode) {
    case ConditionMode::AND:
      for (const auto& name : gameConfigVariableName)
        if (auto value = GameConfigFields::GetInt(name); value && *value < 1) return false;
      return true;
    case ConditionMode::OR:
      // Switches of 0 and 3 give true at the second name; under AND the 0 would already give
      // false.
      for (const auto& name : gameConfigVariableName)
        if (auto value = GameConfigFields::GetInt(name); value && *value > 0) return true;
      return false;
  }
  // Reached only with a mode outside the two enumerators, which counts as enabled.
  return true;
}

}  // namespace tapline
