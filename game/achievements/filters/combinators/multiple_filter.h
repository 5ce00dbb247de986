#pragma once

#include <string>

#include "game/achievements/filters/combinators/base_multiple_filter.h"

namespace tapline {

// The multiple filter that needs no achievement id; it has no description of its own.
class MultipleFilter : public BaseMultipleFilter {
 public:
  std::string Description() const override { return {}; }
  bool IsMatch(const IActivityPayload* payload) override { return MatchTargets(payload); }
  FilterProgress Progress() const override { return FilterProgress::Empty(); }
};

}  // namespace tapline
