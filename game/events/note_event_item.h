#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event_list.h"
#include "engine/core/value_type.h"

namespace tapline {

enum class NoteEventType {
  GENERATE_NOTE = 0,
  TOUCHED_NOTE = 1,
  DATA_MUSIC_TRIGGER = 2,
  MISS_NOTE = 3,
  NONE = 4
};

// The built-in action the gameplay controller runs for a timed item.
enum class NoteTriggerType {
  None = 0,
  Add_Camera_Zoom = 1,
  Play_Animation = 2,
  Change_Character = 3,
  Lyric = 4,
  Screen_Shake = 5,
  Change_Scroll_Speed = 6,
  Add_Map_Zoom = 7,
  Set_Cam_Zoom = 8
};

// A general stage event item: what it answers, its editor-bound callbacks and the wait before they run.
struct EventItem {
  std::string name;
  NoteEventType eventType = NoteEventType::GENERATE_NOTE;
  engine::EventList<> onTrigger;
  // Seconds of scaled game time; 0 or less runs at once.
  float delayTime = 0;

  static void Describe(engine::RecordBuilder<EventItem>& record);
};

// A stage reaction to a note (spawned, touched, missed) or a timed trigger, matched by note id, tag and
// side. The event handler and the stage's event data hold the same items, so both see every change.
struct NoteEventItem : EventItem {
  int noteID = 0;
  std::string noteTag;
  std::string eventName;
  std::string eventData1;
  std::string eventData2;
  std::string eventData3;
  std::string mappingEventData1;
  std::string mappingEventData2;
  std::string mappingEventData3;
  // Per-language replacements of mapped value 2 (lyrics).
  std::vector<std::string> mappingEventData2List;
  bool mustHitSection = false;
  NoteTriggerType triggerType = NoteTriggerType::None;
  // A matching note is not spawned; the item still runs.
  bool ignoreGenerateNote = false;
  std::vector<float> startTimes;
  std::vector<int> curSteps;
  std::vector<int> curBeats;

  NoteEventItem() { eventType = NoteEventType::NONE; }
  // Event name and values are trimmed; an absent value is empty. The trigger type comes from the untrimmed
  // name with blanks as "_".
  NoteEventItem(int noteID, std::string noteTag, std::string_view eventName,
                std::optional<std::string_view> value1, std::optional<std::string_view> value2,
                std::optional<std::string_view> value3, bool mustHitSection, NoteEventType eventType,
                float startTime, int step, int beat);

  static void Describe(engine::RecordBuilder<NoteEventItem>& record);

  // The time lists stay ascending without repeats; a negative or NaN time, and steps or beats below 1,
  // are refused.
  void AddStartTime(float time);
  void AddStep(int step);
  void AddBeat(int beat);
  // noteTag := eventName_mapped1_mapped2_mapped3.
  void BuildNoteTag();
  static std::string JoinTimes(const std::vector<float>& times);
  std::string ToString() const;
};

using NoteEventItemPtr = std::shared_ptr<NoteEventItem>;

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

template <>
struct engine::EnumNames<tapline::NoteTriggerType> {
  static constexpr engine::EnumName<tapline::NoteTriggerType> kNames[] = {
      {tapline::NoteTriggerType::None, "None"},
      {tapline::NoteTriggerType::Add_Camera_Zoom, "Add_Camera_Zoom"},
      {tapline::NoteTriggerType::Play_Animation, "Play_Animation"},
      {tapline::NoteTriggerType::Change_Character, "Change_Character"},
      {tapline::NoteTriggerType::Lyric, "Lyric"},
      {tapline::NoteTriggerType::Screen_Shake, "Screen_Shake"},
      {tapline::NoteTriggerType::Change_Scroll_Speed, "Change_Scroll_Speed"},
      {tapline::NoteTriggerType::Add_Map_Zoom, "Add_Map_Zoom"},
      {tapline::NoteTriggerType::Set_Cam_Zoom, "Set_Cam_Zoom"},
  };
};
