#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "game/core/logic_trigger.h"

namespace tapline {

// The graphics-quality setting's levels.
enum class QualityLevel : int32_t { VeryLow = 0, Low = 1, Normal = 2, High = 3 };

// A logic trigger that fires once, at start, when the stored quality level is listed; its own start list
// does not run.
class QualityTrigger : public LogicTrigger {
 public:
  std::vector<QualityLevel> qualityLevels;

  void Start() override;

  static void Describe(engine::TypeBuilder<QualityTrigger>& type);
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::QualityLevel> {
  using Q = tapline::QualityLevel;
  static constexpr engine::EnumName<Q> kNames[] = {
      {Q::VeryLow, "VeryLow"}, {Q::Low, "Low"}, {Q::Normal, "Normal"}, {Q::High, "High"}};
};
