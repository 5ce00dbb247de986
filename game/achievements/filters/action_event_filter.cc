#include "game/achievements/filters/action_event_filter.h"

namespace tapline {

bool ActionEventFilter::Matches(const IActivityPayload& payload) const {
  const auto* match = dynamic_cast<const ActionEventFilterMatch*>(&payload);
  if (!match) return false;
  const tapline::ActionEvent* fired = match->ActionEvent().Get();
  return fired && fired->EventId() == eventId;
}

}  // namespace tapline
