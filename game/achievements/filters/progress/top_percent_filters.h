#pragma once

#include <string>

#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/i_progress_filter.h"

namespace tapline {

// A finished play judged by its top percent (1 to 99 once the game has ended, lower is better; 0 before).
// A two-player play never passes. The top percent is known only at the end, so a running play's line is
// always red and it is never broken.
class TopPercentGoal : public BaseAchievementFilter, public IProgressFilter {
 public:
  // "Get into {0}% of top players".
  std::string Description() const override;
  bool IsMatch(const IActivityPayload* payload) override;
  FilterProgress Progress() const override { return FilterProgress::Empty(); }
  std::string GetProgressText(const MatchRecorder& matchRecorder) const override;
  std::string GetContextProgressText(const AchievementContext* context) const override;
  bool IsBroken(const MatchRecorder& /*matchRecorder*/) const override { return false; }

 protected:
  virtual bool Reaches(int topPercent) const = 0;
  // The target as the texts print it.
  virtual std::string PrintedTarget() const = 0;
  // The finished line's text inside its colour tag.
  virtual std::string FinishedLine(const char* colour) const;
  // "{0}% of top players", translated and filled.
  std::string SharePhrase() const;

 private:
  bool Judges(const IActivityPayload* payload) const;
};

// Passes a top percent strictly below `rating` (compared in float, so 10 passes 10.5). Its finished line
// stays in English.
class TopPercentFilter : public TopPercentGoal {
 public:
  float rating = 0;

  static void Describe(engine::RecordBuilder<TopPercentFilter>& r) {
    r.Field("rating", &TopPercentFilter::rating);
  }

 protected:
  bool Reaches(int topPercent) const override { return rating > static_cast<float>(topPercent); }
  std::string PrintedTarget() const override;
  std::string FinishedLine(const char* colour) const override;
};

// Passes the best top percent, 1, and a record never filled (0).
class MaxTopPercentFilter : public TopPercentGoal {
 public:
  static void Describe(engine::RecordBuilder<MaxTopPercentFilter>& /*r*/) {}

 protected:
  bool Reaches(int topPercent) const override { return topPercent <= 1; }
  std::string PrintedTarget() const override { return "1"; }
};

}  // namespace tapline
