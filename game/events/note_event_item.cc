/*
 * Builds and edits stage event items: the constructor trims the texts, derives the trigger type
 * and seeds the sorted time, step and beat lists. The three values exist twice, as given and as
 * mapped; the mapped set starts as a copy and is the one that BuildNoteTag and ToString read. The
 * Add functions share one sorted insert and refuse -1, so a constructor call can pass -1 for
 * whatever the item is not due by.
 */
#include "game/events/note_event_item.h"

#include <algorithm>
#include <cmath>

#include "engine/text/number_format.h"
#include "engine/text/strings.h"
#include "game/core/debug_logger.h"

namespace tapline {
namespace {

std::string Trimmed(std::optional<std::string_view> value) {
  return value ? std::string(engine::Strings::Trim(*value)) : std::string();
}

template <class T>
void InsertSorted(std::vector<T>& list, T value) {
  if (std::find(list.begin(), list.end(), value) != list.end()) return;
  // The list must already be ascending, since upper_bound searches by halving: 4 goes into {2, 6}
  // before the 6, while a second 2 has been turned away above.
  list.insert(std::upper_bound(list.begin(), list.end(), value), value);
}

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void EventItem::Describe(engine::RecordBuilder<EventItem>& record) {
  record.Field("name", &EventItem::name)
      .Field("eventType", &EventItem::eventType)
      .Field("onTrigger", &EventItem::onTrigger)
      .Field("delayTime", &EventItem::delayTime);
}

// The mapped values copy the trimmed members. This relies on the struct declaring eventData1 to
// eventData3 ahead of them, because members are initialised in declaration order.
NoteEventItem::NoteEventItem(int noteID, std::string noteTag, std::string_view eventName,
                             std::optional<std::string_view> value1, std::optional<std::string_view> value2,
                             std::optional<std::string_view> value3, bool mustHitSection,
                             NoteEventType eventType, float startTime, int step, int beat)
    : noteID(noteID),
      noteTag(std::move(noteTag)),
      eventName(engine::Strings::Trim(eventName)),
      eventData1(Trimmed(value1)),
      eventData2(Trimmed(value2)),
      eventData3(Trimmed(value3)),
      mappingEventData1(eventData1),
      mappingEventData2(eventData2),
      mappingEventData3(eventData3),
      mustHitSection(mustHitSection) {
  // A base class member cannot stand in the initialiser list, and the parameter of the same name
  // hides it here.
  this->eventType = eventType;
  // Built from the parameter, which hides the trimmed member: "Screen Shake" becomes
  // "Screen_Shake" and finds its enumerator, while a text that matches no name falls back to None.
  std::string underscored(eventName);
  std::replace(underscored.begin(), underscored.end(), ' ', '_');
  triggerType = engine::TryEnumFromName<NoteTriggerType>(underscored, false).value_or(NoteTriggerType::None);
  // The parameter has been moved from, so the tag is read from the member.
  name = this->noteTag;
  AddStartTime(startTime);
  AddStep(step);
  AddBeat(beat);
  DebugLogger::Log("NoteEventItem: " + ToString());
}

void NoteEventItem::Describe(engine::RecordBuilder<NoteEventItem>& record) {
  record.Inherit<EventItem>()
      .Field("noteID", &NoteEventItem::noteID)
      .Field("noteTag", &NoteEventItem::noteTag)
      .Field("eventName", &NoteEventItem::eventName)
      .Field("eventData1", &NoteEventItem::eventData1)
      .Field("eventData2", &NoteEventItem::eventData2)
      .Field("eventData3", &NoteEventItem::eventData3)
      .Field("mappingEventData1", &NoteEventItem::mappingEventData1)
      .Field("mappingEventData2", &NoteEventItem::mappingEventData2)
      .Field("mappingEventData3", &NoteEventItem::mappingEventData3)
      .Field("mappingEventData2List", &NoteEventItem::mappingEventData2List)
      .Field("mustHitSection", &NoteEventItem::mustHitSection)
      .Field("triggerType", &NoteEventItem::triggerType)
      .Field("ignoreGenerateNote", &NoteEventItem::ignoreGenerateNote)
      .Field("startTimes", &NoteEventItem::startTimes)
      .Field("curSteps", &NoteEventItem::curSteps)
      .Field("curBeats", &NoteEventItem::curBeats);
}

void NoteEventItem::AddStartTime(float time) {
  // Written as a negation so that NaN, which fails every comparison, is refused too; in the list
  // it would break the ascending order.
  if (!(time >= 0)) return;
  InsertSorted(startTimes, time);
}

void NoteEventItem::AddStep(int step) {
  // Step 0 is refused along with -1, whereas time 0 is kept.
  if (step >= 1) InsertSorted(curSteps, step);
}

void NoteEventItem::AddBeat(int beat) {
  if (beat >= 1) InsertSorted(curBeats, beat);
}

void NoteEventItem::BuildNoteTag() {
  // Empty values keep their separators: "Lyric" with only the first mapped value "Hi" gives
  // "Lyric_Hi__". The item's name is left as it was.
  noteTag = eventName + "_" + mappingEventData1 + "_" + mappingEventData2 + "_" + mappingEventData3;
}

std::string NoteEventItem::JoinTimes(const std::vector<float>& times) {
  std::string joined;
  for (size_t i = 0; i < times.size(); ++i) {
    if (i > 0) joined += ",";
    joined += engine::NumberFormat::ToString(times[i]);
  }
  return joined;
}

std::string NoteEventItem::ToString() const {
  return "name = " + name + " - eventType = " + engine::EnumToName(eventType) +
         " - noteID = " + std::to_string(noteID) + " - noteTag = " + noteTag + " - eventName = " + eventName +
         " - mappingEventData1 = " + mappingEventData1 + " - mappingEventData2 = " + mappingEventData2 +
         " - mappingEventData3 = " + mappingEventData3 + " - mustHitSection = " + TrueFalse(mustHitSection) +
         " - triggerType = " + engine::EnumToName(triggerType) +
         " - ignoreGenerateNote = " + TrueFalse(ignoreGenerateNote) +
         " - startTimes = " + JoinTimes(startTimes);
}

}  // namespace tapline
