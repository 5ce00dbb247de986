#pragma once

#include <string>
#include <utility>

#include "engine/core/object.h"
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

// Counts an action event whose asset carries the filter's event id (ordinal comparison).
class ActionEventFilter {
 public:
  std::string eventId;

  bool Matches(const IActivityPayload& payload) const;
};

}  // namespace tapline
