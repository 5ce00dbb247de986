#pragma once

#include <string>

namespace tapline {

class AchievementContext;
class MatchRecorder;

// A filter that can tell how far a play got towards it. The lines are rich text: a whole line stands in a
// green colour tag when the play passes and in a red one otherwise.
class IProgressFilter {
 public:
  virtual ~IProgressFilter() = default;
  // The progress of a running play.
  virtual std::string GetProgressText(const MatchRecorder& matchRecorder) const = 0;
  // The progress of a finished play; `context` is null when the play handed none.
  virtual std::string GetContextProgressText(const AchievementContext* context) const = 0;
  // The running play can no longer meet the condition.
  virtual bool IsBroken(const MatchRecorder& matchRecorder) const = 0;
};

}  // namespace tapline
