#pragma once

#include <string>

#include "game/chart/note_mapping_item.h"

namespace tapline {

// One note of a chart. The lane is note_id modulo 4; an id of -1 marks an entry that is no playable note.
// Times are seconds. Plain copies copy every field; PlayCopy makes the working copy that play consumes.
class BoxBaseData {
 public:
  int note_id = 0;
  // The player's side.
  bool mustHitSection = false;
  // A note of a companion section (ids 0 to 3).
  bool skSection = false;
  // Empty for a plain note.
  std::string note_tag;
  float length = 0;
  float start_time = 0;
  // -1: no tempo change at this note.
  int bpm = -1;
  // Pitch, a MIDI note number.
  int midi = 0;
  // Handed to play.
  bool isGenerate = false;
  bool isPlayed = false;
  // Never spawned.
  bool isSkip = false;
  bool isMapped = false;
  // Sung by the player's or the opponent's voice.
  bool isDvVoice = false;
  bool isOpVoice = false;
  // The mapping rule applied, when one was.
  NoteMappingItemRef mappingItem;
  std::string voiceDebugInfo;
  int offsetSortingOrder = 0;
  bool isMainNote = true;
  bool isCombineNote = false;
  int turnIndex = 0;
  bool isLastNoteOfTurn = false;
  bool isSetupMainSub = false;

  // A hold: a note with a length.
  bool IsLongNote() const { return length > 0; }
  float EndTime() const { return start_time + length; }
  // 0 to 3 for every id, negative ones included.
  int Lane() const { return (note_id % 4 + 4) % 4; }

  // A copy of the note as read, for play: everything but the combine, turn and last-of-turn marks,
  // which start afresh.
  static BoxBaseData PlayCopy(const BoxBaseData& source);
};

}  // namespace tapline
