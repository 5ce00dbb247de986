#pragma once

#include <string>

#include "engine/data/value_type.h"

namespace tapline {

class DataEventHandler;

// One in-song event of the song's timeline: due by its start time, step or beat (-1: not by that), fired
// once.
struct NoteEventData {
  // The start time, " - " and the tag; " - Done" once fired or skipped. Nothing reads it.
  std::string name;
  int id = -1;
  // The key of the stage item that carries the event out.
  std::string tag;
  std::string eventName;
  std::string eventData1;
  std::string eventData2;
  std::string eventData3;
  // Song seconds.
  float startTime = -1;
  bool mustHitSection = false;
  int curStep = -1;
  int curBeat = -1;
  bool isTrigger = false;

  struct Fields {
    int id = -1;
    std::string tag;
    std::string eventName;
    std::string eventData1;
    std::string eventData2;
    std::string eventData3;
    bool mustHitSection = false;
  };

  static NoteEventData Timed(Fields fields, float startTime);
  static NoteEventData Full(Fields fields, float startTime, int step, int beat);
  // Due by the time of `step` or `beat` (-1: none; a beat wins) over the handler's tempo segments; -1
  // when there is no handler or it has no segments.
  static NoteEventData FromStepOrBeat(const DataEventHandler* handler, Fields fields, int step, int beat);

  static void Describe(engine::RecordBuilder<NoteEventData>& record);
};

}  // namespace tapline
