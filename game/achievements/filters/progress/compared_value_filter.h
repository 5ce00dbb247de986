#pragma once

#include <string>

#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/i_progress_filter.h"
#include "game/core/common_util.h"

namespace tapline {

// A filter that compares one figure of a finished play (a count, the score, the accuracy) with an
// authored target. A stored kind outside the three tests and shows as `EQUALS`. Reports no numeric
// progress: its progress is its lines.
template <class V>
class ComparedValueFilter : public BaseAchievementFilter, public IProgressFilter {
 public:
  ComparisonKind compareModes = ComparisonKind::LESS_THAN;

  // The label, the symbol in red and the target.
  std::string Description() const override;
  bool IsMatch(const IActivityPayload* payload) override;
  FilterProgress Progress() const override { return FilterProgress::Empty(); }
  // "<color=…>Label < target: value</color>", green when the play passes.
  std::string GetProgressText(const MatchRecorder& matchRecorder) const override;
  std::string GetContextProgressText(const AchievementContext* context) const override;
  // Figures that only grow: a play below or at a target it must stay under is lost for good. Other
  // kinds, stored values outside the three included, never are.
  bool IsBroken(const MatchRecorder& matchRecorder) const override;

 protected:
  virtual V Target() const = 0;
  virtual V ValueOf(const MatchRecorder& play) const = 0;
  // The English label, translated where shown.
  virtual const char* Label() const = 0;
  // The running line's format; {0} colour, {1} label, {2} symbol, {3} target, {4} the play's figure.
  virtual const char* RunningFormat() const { return kLineFormat; }

  static constexpr const char* kLineFormat = "<color={0}>{1} {2} {3}: {4}</color>";

 private:
  bool Passes(const MatchRecorder& play) const;
  std::string Line(const char* format, const MatchRecorder& play, bool passes) const;
};

extern template class ComparedValueFilter<int>;
extern template class ComparedValueFilter<float>;

}  // namespace tapline
