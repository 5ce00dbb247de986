#pragma once

#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/core/action_event.h"
#include "game/core/game_activity.h"

namespace tapline {

// The payload of an action event: the asset that was fired.
class ActionEventFilterMatch : public IActivityPayload {
 public:
  explicit ActionEventFilterMatch(engine::Ref<tapline::ActionEvent> actionEvent)
      : actionEvent_(actionEvent) {}
  const engine::Ref<tapline::ActionEvent>& ActionEvent() const { return actionEvent_; }

 private:
  engine::Ref<tapline::ActionEvent> actionEvent_;
};

// An action event whose asset carries the filter's event id (ordinal comparison); a finished play never
// holds it.
class ActionEventFilter : public BaseAchievementFilter {
 public:
  std::string eventId;

  // "Hit" in the current language, then the event id.
  std::string Description() const override;
  bool IsMatch(const IActivityPayload* payload) override;
  FilterProgress Progress() const override { return FilterProgress::Empty(); }

  static void Describe(engine::RecordBuilder<ActionEventFilter>& r);
};

}  // namespace tapline
