#pragma once

#include <string>
#include <vector>

#include "engine/core/value_type.h"

namespace tapline {

// The records of a section-layout chart, filled from the file by field name.

// One note entry as the chart writer writes it: time and length in milliseconds.
struct SectionNoteEntry {
  double time = 0;
  int noteId = 0;
  double length = 0;
};

// The entries of one section, for the chart writer. In a file they are an array of arrays, which the
// loader reads from the tree; the record reader leaves this list as it is.
struct SectionNoteList {
  std::vector<SectionNoteEntry> notes;
};

// A section of a few beats.
struct Note {
  // 0 means 4; the tempo builder writes the 4 back.
  int sectionBeats = 0;
  int typeOfSection = 0;
  // The section's notes with ids 0 to 3 belong to the companion.
  bool skSection = false;
  bool altAnim = false;
  bool mustHitSection = false;
  bool changeBPM = false;
  // Used only with changeBPM.
  int bpm = 0;
  double lengthInSteps = 0;
  SectionNoteList sectionNotes;

  static void Describe(engine::RecordBuilder<Note>& r);
};

// The song record: the sections, the starting tempo and the speed factor, and texts kept as read.
struct Level {
  std::string player1;
  std::string skVersion;
  std::string sk;
  std::vector<Note> notes;
  std::string player2;
  std::string player3;
  std::string player4;
  std::string splashSkin;
  std::string song;
  std::string needsVoices;
  std::string arrowSkin;
  std::string stage;
  std::string validScore;
  float bpm = 0;
  // 1 is the normal speed.
  float speed = 0;

  static void Describe(engine::RecordBuilder<Level>& r);
};

// The root object of a section-layout chart.
struct LevelSong {
  Level song;

  static void Describe(engine::RecordBuilder<LevelSong>& r);
};

}  // namespace tapline
