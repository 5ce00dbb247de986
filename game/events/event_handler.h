#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/formats/json_tree.h"
#include "game/events/note_event_item.h"

namespace tapline {

// The game scene's answer to note spawns, touches, misses and timed in-song events: the first stage item
// that matches kind, note id, tag and side runs, at once or after its delay. Reached through `ins`.
class EventHandler : public engine::Component {
 public:
  // An item with this note id answers every note.
  static constexpr int ID_FOR_ALL_NOTE = -2;
  inline static engine::Ref<EventHandler> ins;

  // General items; nothing looks them up.
  std::vector<std::shared_ptr<EventItem>> events;
  // The items that answer, in lookup order: the handler's own, then each appended list. Shared with the
  // stage's event data, never copied.
  std::vector<NoteEventItemPtr> noteEvents;

  static void Describe(engine::TypeBuilder<EventHandler>& type);
  void Awake() override { ins = this; }

  // The payload of a note event.
  static engine::JsonNode NotePayload(int noteId, const std::string& tag, bool mustHitSection);

  void AppendNoteEventListener(const std::vector<NoteEventItemPtr>& items);
  void AppendEventListener(const std::vector<std::shared_ptr<EventItem>>& items);
  // The first item answering the payload ("note_id", "note_tag", "mustHitSection"); null for NONE.
  NoteEventItem* GetEvent(NoteEventType kind, const engine::JsonNode& data) const;
  // Runs the answering item and answers at once, whatever its delay: false when none answers; for a
  // spawn the item's ignoreGenerateNote; otherwise true. A timed item goes to the running gameplay
  // controller, the other kinds invoke the item's list only.
  bool HandleEvent(engine::Object* sender, NoteEventType kind, const engine::JsonNode& data);
  // Hands a timed item to the running gameplay controller; nothing without one.
  void HandleEvent(NoteEventItem& item);
  void SampleEvent();

 private:
  NoteEventItemPtr FindEvent(NoteEventType kind, const engine::JsonNode& data) const;
  // Runs `action` now, or after `delay` seconds while this handler lives; the item is read when it runs.
  void RunAfter(float delay, const NoteEventItemPtr& item, void (*action)(EventHandler&, NoteEventItem&));
};

}  // namespace tapline
