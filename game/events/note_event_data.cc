/*
 * Builds timeline events from a set of fields and a due time, and lists the members for the
 * engine's record description. Timed and FromStepOrBeat both end in Full, where the name is
 * composed.
 */
#include "game/events/note_event_data.h"

#include "engine/text/number_format.h"
#include "game/events/data_event_handler.h"

namespace tapline {

NoteEventData NoteEventData::Full(Fields fields, float startTime, int step, int beat) {
  NoteEventData event;
  // Assigning through the base reference moves the inherited fields and leaves the timeline
  // members to be set below. The tag for the name must then be read from the event, as the
  // parameter's has been moved away.
  static_cast<Fields&>(event) = std::move(fields);
  event.startTime = startTime;
  event.curStep = step;
  event.curBeat = beat;
  event.name = engine::NumberFormat::ToString(startTime) + " - " + event.tag;
  return event;
}

NoteEventData NoteEventData::Timed(Fields fields, float startTime) {
  return Full(std::move(fields), startTime, -1, -1);
}

NoteEventData NoteEventData::FromStepOrBeat(const DataEventHandler* handler, Fields fields, int step,
                                            int beat) {
  float startTime = -1;
  if (handler && step >= 0) startTime = handler->GetTimeByCurStep(static_cast<float>(step));
  if (handler && beat >= 0) startTime = handler->GetTimeByCurBeat(static_cast<float>(beat));
  // The step and beat are spent on finding the time and stored as -1, so the event is due by its
  // time alone.
  return Full(std::move(fields), startTime, -1, -1);
}

void NoteEventData::Describe(engine::RecordBuilder<NoteEventData>& record) {
  record.Field("name", &NoteEventData::name)
      .Field("id", &NoteEventData::id)
      .Field("tag", &NoteEventData::tag)
      .Field("eventName", &NoteEventData::eventName)
      .Field("eventData1", &NoteEventData::eventData1)
      .Field("eventData2", &NoteEventData::eventData2)
      .Field("eventData3", &NoteEventData::eventData3)
      .Field("startTime", &NoteEventData::startTime)
      .Field("mustHitSection", &NoteEventData::mustHitSection)
      .Field("curStep", &NoteEventData::curStep)
      .Field("curBeat", &NoteEventData::curBeat)
      .Field("isTrigger", &NoteEventData::isTrigger);
}

}  // namespace tapline
