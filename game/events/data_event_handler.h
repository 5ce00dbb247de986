#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/formats/json_tree.h"
#include "engine/resources/text_asset.h"
#include "game/chart/bpm_info.h"
#include "game/events/note_event_data.h"
#include "game/events/note_event_item.h"
#include "game/events/test_game_config.h"

namespace tapline {

// The stage's in-song event timeline. When it starts it builds the timeline from its items' times, steps
// and beats, or, when they give none, from the V1 chart text, the V2 chart text and the event script (read
// as text, never run). While the song plays it fires each event once, when due, to the event handler.
class DataEventHandler : public engine::Component {
 public:
  inline static engine::Ref<DataEventHandler> ins;

  std::vector<NoteEventItemPtr> listNoteEvents;
  engine::Ref<engine::TextAsset> asset;
  // V1 tags from positions 2, 3 and 4 joined by "-" instead of position 2 as JSON.
  bool isConvertEventV1ToV2 = false;
  engine::Ref<engine::TextAsset> eventJsonV2;
  engine::Ref<engine::TextAsset> eventLua;
  std::vector<NoteEventData> listNoteEventsDataRuntime;
  // What the screen shake of a timed item moves.
  bool isShakePostion = true;
  bool isShakeRotation = false;
  bool isShakeScale = false;
  std::vector<BPMInfo> listBPMChanged;
  engine::Ref<TestGameConfig> testGameConfig;

  static void Describe(engine::TypeBuilder<DataEventHandler>& type);
  void Awake() override { ins = this; }
  void Start() override;
  // Fires the due events at the song time while the song plays and the stage has items.
  void Update() override;

  // Song seconds of a step or beat over the tempo segments; -1 without segments.
  float GetTimeByCurStep(float step) const;
  float GetTimeByCurBeat(float beat) const;
  // The step the song ends on over the tempo segments: its end is the game's loaded audio, else the
  // stage's instrumental. -1 without segments or a known end.
  int64_t LastSongStep() const;
  void ExportNoteEventData();
  void ExportNoteEventDataFromJson();
  void SetData(engine::TextAsset* text);

  // Fires every unfired event due at `time` (steps and beats by the running clock); nothing without an
  // event handler. Flash events are consumed unsent while the flash setting is off.
  void TriggerEvent(float time);
  // Marks the due events fired without sending them.
  void SkipEventToTime(float time);
  // What the event handler is sent: "note_id", "note_tag" (null without a tag), "mustHitSection",
  // "startTime".
  static engine::JsonNode EventPayload(const NoteEventData& event);
  // The first unfired event whose name the test configuration does not skip; null when none.
  const NoteEventData* GetNextEvent() const;

 private:
  std::vector<size_t> DueEvents(float time) const;
  // Appends the script's records; a failing pass keeps what it made before the failing line (logged).
  void AppendScriptEvents(std::string_view script);
};

}  // namespace tapline
