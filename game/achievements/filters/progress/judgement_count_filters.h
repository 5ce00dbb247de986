#pragma once

#include <memory>
#include <string>

#include "engine/core/value_type.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/achievements/filters/progress/compared_value_filter.h"

namespace tapline {

// One judgement count of a finished play against a target.
class PerfectFilter : public ComparedValueFilter<int> {
 public:
  int perfect = 0;

  static void Describe(engine::RecordBuilder<PerfectFilter>& r) {
    r.Field("perfect", &PerfectFilter::perfect).Field("compareModes", &PerfectFilter::compareModes);
  }

 protected:
  int Target() const override { return perfect; }
  int ValueOf(const MatchRecorder& play) const override { return play.perfectCount; }
  const char* Label() const override { return "Perfect"; }
};

class GoodFilter : public ComparedValueFilter<int> {
 public:
  int good = 0;

  static void Describe(engine::RecordBuilder<GoodFilter>& r) {
    r.Field("good", &GoodFilter::good).Field("compareModes", &GoodFilter::compareModes);
  }

 protected:
  int Target() const override { return good; }
  int ValueOf(const MatchRecorder& play) const override { return play.goodCount; }
  const char* Label() const override { return "Good"; }
};

class CoolFilter : public ComparedValueFilter<int> {
 public:
  int cool = 0;

  static void Describe(engine::RecordBuilder<CoolFilter>& r) {
    r.Field("cool", &CoolFilter::cool).Field("compareModes", &CoolFilter::compareModes);
  }

 protected:
  int Target() const override { return cool; }
  int ValueOf(const MatchRecorder& play) const override { return play.coolCount; }
  const char* Label() const override { return "Cool"; }
};

// Misses and wrong presses. A target below 1 describes itself as "No miss", whatever the kind.
class MissFilter : public ComparedValueFilter<int> {
 public:
  int totalMiss = 0;

  // A new filter on every call that every play passes: fewer misses than the largest count.
  static std::unique_ptr<MissFilter> UnlimitMissFilter();

  std::string Description() const override;

  static void Describe(engine::RecordBuilder<MissFilter>& r) {
    r.Field("totalMiss", &MissFilter::totalMiss).Field("compareModes", &MissFilter::compareModes);
  }

 protected:
  int Target() const override { return totalMiss; }
  int ValueOf(const MatchRecorder& play) const override { return play.missCount; }
  const char* Label() const override { return "Miss"; }
};

}  // namespace tapline
