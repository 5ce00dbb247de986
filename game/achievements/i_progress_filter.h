#pragma once

#include <string>

namespace tapline {

class AchievementContext;

// A filter that can tell how far a play got towards it.
class IProgressFilter {
 public:
  virtual ~IProgressFilter() = default;
  // The progress of a finished play; `context` is null when the play handed none.
  virtual std::string GetContextProgressText(const AchievementContext* context) const = 0;
};

}  // namespace tapline
