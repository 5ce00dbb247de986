#pragma once

#include <string>

#include "engine/core/value_type.h"

namespace tapline {

class DataEventHandler;

// What an in-song event is: the note id it is bound to, the tag that finds its stage item, its name and
// values, and its side.
struct NoteEventFields {
  int id = -1;
  std::string tag;
  std::string eventName;
  std::string eventData1;
  std::string eventData2;
  std::string eventData3;
  bool mustHitSection = false;
};

// One in-song event of the song's timeline: due by its start time, step or beat (-1: not by that), fired
// once.
struct NoteEventData : NoteEventFields {
  using Fields = NoteEventFields;

  // The start time, " - " and the tag; " - Done" once fired or skipped. Nothing reads it.
  std::string name;
  // Song seconds.
  float startTime = -1;
  int curStep = -1;
  int curBeat = -1;
  bool isTrigger = false;

  static NoteEventData Timed(Fields fields, float startTime);
  static NoteEventData Full(Fields fields, float startTime, int step, int beat);
  // Due by the time of `step` or `beat` (-1: none; a beat wins) over the handler's tempo segments; -1
  // when there is no handler or it has no segments.
  static NoteEventData FromStepOrBeat(const DataEventHandler* handler, Fields fields, int step, int beat);

  static void Describe(engine::RecordBuilder<NoteEventData>& record);
};

}  // namespace tapline
