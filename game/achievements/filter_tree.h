#pragma once

#include "engine/core/result.h"

namespace tapline {

class BaseAchievementFilter;

// Deeper filter trees are refused: no authored condition needs them, and judging one must stay bounded.
constexpr int kMaxFilterDepth = 16;

// Whether the filter and everything below it can be judged: every referenced filter present, no filter
// below itself, no path deeper than kMaxFilterDepth. The error names the first fault found.
engine::Status CheckFilterTree(const BaseAchievementFilter& root);

}  // namespace tapline
