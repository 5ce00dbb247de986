#pragma once

#include <string_view>
#include <vector>

#include "game/events/note_event_data.h"

namespace tapline {

// Reads the in-song events of a chart text in either layout. A text that is not JSON gives nothing; an
// element of the wrong kind or with a time that is not finite is skipped; each is logged with its
// source and position, and the rest is still read.
class ChartEventReader {
 public:
  // V1: every entry of every section's "sectionNotes", events and plain notes alike.
  static void ReadV1(std::string_view text, bool tagFromValues, std::vector<NoteEventData>& out);
  // V2: every event of every group of "events".
  static void ReadV2(std::string_view text, std::vector<NoteEventData>& out);
};

}  // namespace tapline
