/*
 * Matches a fired action event to the authored id by exact, case-sensitive comparison. A payload
 * of another kind, a null one or one without an event asset gives false.
 */
#include "game/achievements/filters/action_event_filter.h"

#include "game/core/text_translation.h"

namespace tapline {

std::string ActionEventFilter::Description() const {
  return TextTranslation::Translate("Hit") + " " + eventId;
}

bool ActionEventFilter::IsMatch(const IActivityPayload* payload) {
  const auto* match = dynamic_cast<const ActionEventFilterMatch*>(payload);
  if (!match) return false;
  const tapline::ActionEvent* fired = match->ActionEvent().Get();
  return fired && fired->EventId() == eventId;
}

void ActionEventFilter::Describe(engine::RecordBuilder<ActionEventFilter>& r) {
  r.Field("eventId", &ActionEventFilter::eventId);
}

}  // namespace tapline
