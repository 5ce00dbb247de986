#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/data/enum_names.h"
#include "engine/data/event_list.h"

namespace tapline {

enum class NoteEventType {
  GENERATE_NOTE = 0,
  TOUCHED_NOTE = 1,
  DATA_MUSIC_TRIGGER = 2,
  MISS_NOTE = 3,
  NONE = 4
};

// A stage reaction to a note: when a note of its tag is spawned, hit or missed.
struct NoteEventItem {
  NoteEventType eventType = NoteEventType::NONE;
  std::string noteTag;
  // Spawning such a note is taken over: the note is not placed.
  bool ignoreGenerateNote = false;
  engine::EventList<> onTrigger;

  static void Describe(engine::RecordBuilder<NoteEventItem>& record);
};

// The stage's note event items. Optional: looked up through `ins`.
class EventHandler : public engine::Component {
 public:
  inline static engine::Ref<EventHandler> ins;

  std::vector<NoteEventItem> noteEvents;

  static void Describe(engine::TypeBuilder<EventHandler>& type);
  void Awake() override { ins = this; }

  void AppendNoteEventListener(const std::vector<NoteEventItem>& items);
  // Runs the first item of the kind whose tag is the note's ("note_tag" of the note JSON). For a spawn,
  // true when that item takes the note over; for a hit or a miss, true when an item matched. A JSON that
  // cannot be read matches nothing.
  bool HandleEvent(engine::Object* sender, NoteEventType kind, const std::string& noteJson);
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::NoteEventType> {
  static constexpr engine::EnumName<tapline::NoteEventType> kNames[] = {
      {tapline::NoteEventType::GENERATE_NOTE, "GENERATE_NOTE"},
      {tapline::NoteEventType::TOUCHED_NOTE, "TOUCHED_NOTE"},
      {tapline::NoteEventType::DATA_MUSIC_TRIGGER, "DATA_MUSIC_TRIGGER"},
      {tapline::NoteEventType::MISS_NOTE, "MISS_NOTE"},
      {tapline::NoteEventType::NONE, "NONE"},
  };
};
