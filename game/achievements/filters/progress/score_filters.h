#pragma once

#include "engine/core/value_type.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/achievements/filters/progress/compared_value_filter.h"

namespace tapline {

// The score of a finished play against a target.
class ScoreFilter : public ComparedValueFilter<int> {
 public:
  int score = 0;

  static void Describe(engine::RecordBuilder<ScoreFilter>& r) {
    r.Field("score", &ScoreFilter::score).Field("compareModes", &ScoreFilter::compareModes);
  }

 protected:
  int Target() const override { return score; }
  int ValueOf(const MatchRecorder& play) const override { return play.score; }
  const char* Label() const override { return "Score"; }
};

// The accuracy of a finished play, in percent, against a target; equality is exact. Accuracy can fall
// again during a play, so a running play is never broken by it; only its running line shows "%".
class AccuracyFilter : public ComparedValueFilter<float> {
 public:
  float accuracy = 0;

  bool IsBroken(const MatchRecorder& /*matchRecorder*/) const override { return false; }

  static void Describe(engine::RecordBuilder<AccuracyFilter>& r) {
    r.Field("accuracy", &AccuracyFilter::accuracy).Field("compareModes", &AccuracyFilter::compareModes);
  }

 protected:
  float Target() const override { return accuracy; }
  float ValueOf(const MatchRecorder& play) const override { return play.accuracy; }
  const char* Label() const override { return "Accuracy"; }
  const char* RunningFormat() const override { return "<color={0}>{1} {2} {3}%: {4}%</color>"; }
};

}  // namespace tapline
