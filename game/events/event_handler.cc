/*
 * Matches note events and timed in-song events against a list of stage items and runs the first
 * match, at once or in a coroutine after the item's delay. FindEvent reads the payload under the
 * same three keys that NotePayload writes, and both GetEvent and the payload form of HandleEvent
 * go through it. The item form of HandleEvent ends the timed path by passing the item to the
 * gameplay scene.
 */
#include "game/events/event_handler.h"

#include "engine/core/log.h"
#include "game/core/delayed_call.h"
#include "game/events/note_event_receiver.h"
#include "game/stage/playing_game.h"

namespace tapline {

void EventHandler::Describe(engine::TypeBuilder<EventHandler>& type) {
  type.Field("events", &EventHandler::events).Field("noteEvents", &EventHandler::noteEvents);
  type.Operation("SampleEvent", &EventHandler::SampleEvent);
}

engine::JsonNode EventHandler::NotePayload(int noteId, const std::string& tag, bool mustHitSection) {
  engine::JsonNode payload = engine::JsonNode::MakeObject();
  payload.Set("note_id", engine::JsonNode::MakeInteger(noteId));
  payload.Set("note_tag", engine::JsonNode::MakeText(tag));
  payload.Set("mustHitSection", engine::JsonNode::MakeBool(mustHitSection));
  return payload;
}

void EventHandler::AppendNoteEventListener(const std::vector<NoteEventItemPtr>& items) {
  noteEvents.insert(noteEvents.end(), items.begin(), items.end());
}

void EventHandler::AppendEventListener(const std::vector<std::shared_ptr<EventItem>>& items) {
  events.insert(events.end(), items.begin(), items.end());
}

// The raw pointer does not keep the item alive: it is good while noteEvents or another owner still
// holds the item.
NoteEventItem* EventHandler::GetEvent(NoteEventType kind, const engine::JsonNode& data) const {
  return FindEvent(kind, data).get();
}

NoteEventItemPtr EventHandler::FindEvent(NoteEventType kind, const engine::JsonNode& data) const {
  if (kind == NoteEventType::NONE) return nullptr;
  const int noteId = data["note_id"].AsInt();
  const std::string tag = data["note_tag"].AsText();
  const bool side = data["mustHitSection"].AsBool();
  // List order decides between several matches: an item for all notes (-2) placed before one for
  // note 5 answers note 5 too, if tag and side agree.
  for (const NoteEventItemPtr& item : noteEvents)
    if (item && item->eventType == kind && (item->noteID == ID_FOR_ALL_NOTE || item->noteID == noteId) &&
        item->noteTag == tag && item->mustHitSection == side)
      return item;
  return nullptr;
}

bool EventHandler::HandleEvent(engine::Object* /*sender*/, NoteEventType kind, const engine::JsonNode& data) {
  const NoteEventItemPtr item = FindEvent(kind, data);
  if (!item) return false;
  if (kind == NoteEventType::DATA_MUSIC_TRIGGER) {
    RunAfter(item->delayTime, item,
             [](EventHandler& handler, NoteEventItem& due) { handler.HandleEvent(due); });
    return true;
  }
  RunAfter(item->delayTime, item, [](EventHandler&, NoteEventItem& due) { due.onTrigger.Invoke(); });
  return kind == NoteEventType::GENERATE_NOTE ? item->ignoreGenerateNote : true;
}

// The cast gives null both for no scene object and for one that is no receiver; the item is then
// dropped.
void EventHandler::HandleEvent(NoteEventItem& item) {
  if (auto* game = dynamic_cast<NoteEventReceiver*>(PlayingGame::OfScene())) game->HandleEvent(item);
}

void EventHandler::SampleEvent() {
  engine::Log::Info("Trigger Sample Event");
}

void EventHandler::RunAfter(float delay, const NoteEventItemPtr& item,
                            void (*action)(EventHandler&, NoteEventItem&)) {
  if (delay <= 0) {
    action(*this, *item);
    return;
  }
  // The captured shared pointer keeps the item alive through the wait. The handler is looked up
  // again when the wait ends, and the action is dropped if it is gone.
  const engine::Ref<EventHandler> self(this);
  StartCoroutine(DelayedCall::WaitThenInvoke(delay, [self, item, action] {
    if (EventHandler* handler = self.Get()) action(*handler, *item);
  }));
}

}  // namespace tapline
