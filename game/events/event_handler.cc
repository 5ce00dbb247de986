#include "game/events/event_handler.h"

#include <nlohmann/json.hpp>

#include "engine/data/json_value.h"

namespace tapline {

void NoteEventItem::Describe(engine::RecordBuilder<NoteEventItem>& record) {
  record.Field("eventType", &NoteEventItem::eventType)
      .Field("noteTag", &NoteEventItem::noteTag)
      .Field("ignoreGenerateNote", &NoteEventItem::ignoreGenerateNote)
      .Field("onTrigger", &NoteEventItem::onTrigger);
}

void EventHandler::Describe(engine::TypeBuilder<EventHandler>& type) {
  type.Field("noteEvents", &EventHandler::noteEvents);
}

void EventHandler::AppendNoteEventListener(const std::vector<NoteEventItem>& items) {
  noteEvents.insert(noteEvents.end(), items.begin(), items.end());
}

bool EventHandler::HandleEvent(engine::Object* /*sender*/, NoteEventType kind, const std::string& noteJson) {
  const engine::Result<nlohmann::json> note = engine::ParseJson(noteJson);
  if (!note || !note->is_object()) return false;
  const auto tagIt = note->find("note_tag");
  if (tagIt == note->end() || !tagIt->is_string()) return false;
  const std::string tag = tagIt->get<std::string>();
  for (NoteEventItem& item : noteEvents) {
    if (item.eventType != kind || item.noteTag != tag) continue;
    item.onTrigger.Invoke();
    return kind == NoteEventType::GENERATE_NOTE ? item.ignoreGenerateNote : true;
  }
  return false;
}

}  // namespace tapline
