#pragma once

#include "engine/core/value_type.h"
#include "game/achievements/filters/counting/base_countable_filter.h"

namespace tapline {

// Counts in the filter object: from 0 each time the asset is loaded, never stored, one count for every
// achievement that holds the object.
class VolatineCountableFilter : public BaseCountableFilter {
 public:
  // Not authored.
  int currentCount = 0;

  FilterProgress Progress() const override { return FilterProgress(currentCount, count); }

  static void Describe(engine::RecordBuilder<VolatineCountableFilter>& r) {
    r.Inherit<BaseCountableFilter>();
  }

 protected:
  void Increase() override;
  int CurrentCount() const override { return currentCount; }
};

// Counts in the achievement storage under the achievement's id, so two such filters of one achievement
// share one count, and it outlasts the application.
class NoneVolatineCountableFilter : public BaseCountableFilter {
 public:
  FilterProgress Progress() const override { return FilterProgress(CurrentCount(), count); }

  static void Describe(engine::RecordBuilder<NoneVolatineCountableFilter>& r) {
    r.Inherit<BaseCountableFilter>();
  }

 protected:
  void Increase() override;
  int CurrentCount() const override;
};

// Makes both kinds loadable from asset files; call once at start-up.
void RegisterCountingFilterTypes();

}  // namespace tapline
