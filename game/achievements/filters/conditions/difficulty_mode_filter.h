/*
 * Declares a condition on the difficulty of a play that is either loaded through its described
 * field or built in code by a factory.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/core/difficult_mode.h"

namespace tapline {

// A play at the difficulty set when it started.
class DifficultyModeFilter : public BaseAchievementFilter {
 public:
  // Has to be spelled out, because the constructor below suppresses the implicit one. A filter
  // made this way asks for easy until its field is set.
  DifficultyModeFilter() = default;
  explicit DifficultyModeFilter(DifficultMode mode) : difficultMode(mode) {}

  DifficultMode difficultMode = DifficultMode::easy;

  // A new filter on every call.
  static std::unique_ptr<DifficultyModeFilter> Easy();
  static std::unique_ptr<DifficultyModeFilter> Normal();
  static std::unique_ptr<DifficultyModeFilter> Hard();
  static std::unique_ptr<DifficultyModeFilter> Hell();

  std::string Description() const override;
  bool IsMatch(const IActivityPayload* payload) override;
  FilterProgress Progress() const override { return FilterProgress::Empty(); }

  static void Describe(engine::RecordBuilder<DifficultyModeFilter>& r);
};

}  // namespace tapline
