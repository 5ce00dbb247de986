#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "game/ui/base_object_enable_condition.h"

namespace tapline {

// A visibility condition over integer switches of GameConfig named in the scene. AND: enabled unless a
// named switch is below 1; OR: enabled once a named switch is above 0. Names that are no integer switch
// are skipped, so AND over none of them is true and OR false. Values are read at each call, so the
// condition sees what the remote configuration applied.
class ObjectEnableByMultiGameConfig : public BaseObjectEnableCondition {
 public:
  enum class ConditionMode { AND = 0, OR = 1 };

  std::vector<std::string> gameConfigVariableName;
  ConditionMode conditionMode = ConditionMode::AND;

  static void Describe(engine::TypeBuilder<ObjectEnableByMultiGameConfig>& type);
  bool IsEnabled() override;
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::ObjectEnableByMultiGameConfig::ConditionMode> {
  using Mode = tapline::ObjectEnableByMultiGameConfig::ConditionMode;
  static constexpr engine::EnumName<Mode> kNames[] = {{Mode::AND, "AND"}, {Mode::OR, "OR"}};
};
