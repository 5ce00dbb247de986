#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/formats/json_tree.h"
#include "game/chart/box_base_data.h"
#include "game/chart/level_song.h"

namespace tapline {

// The two JSON layouts of a chart file, read with the lenient tree reader.
//
// The section layout: {"song": {"bpm", "speed", "notes": [sections]}}, each section with its side,
// tempo change and "sectionNotes" entries [time ms, id, length ms, tag?, pitch?].
//
// The compact layout: {"min_length", "num_note", "bpm", "speed_offset", "track_1": [segments]}, each
// segment with "notes": [groups], each group an array of note boxes, times in seconds. Files write its
// keys abbreviated ("b1" for "start_time"...), and the abbreviations count wherever their two characters
// occur, values included: a tag "b1" reads as "start_time", and a number such as 2.5e1 becomes the text
// 2.5num_note, which reads as 0. Keys are expanded on the parsed tree and values when they are read, so
// the expansion never breaks the text's structure (an escape such as \u00a1 stays an escape).
class ChartFormat {
 public:
  // The one test between the layouts: the text holds "sectionNotes" anywhere.
  static bool IsSectionLayout(std::string_view text);

  // The fifteen abbreviations of the compact layout replaced in a text, one after the other, each
  // everywhere.
  static std::string ExpandAbbreviations(std::string_view text);
  // The compact text parsed, with its keys and its numbers expanded.
  static engine::Result<engine::JsonNode> ParseCompact(std::string_view text);

  // A note tag: the value's compact JSON text without its double quotes (a string gives its characters,
  // null gives "null").
  static std::string TagText(const engine::JsonNode& value);
  // Compact-layout values, read as if the whole file had been expanded.
  static std::string CompactTagText(const engine::JsonNode& value);
  // A boolean of either layout: false from false, "false" in any letter case, "", null or no value;
  // true from anything else, 0 included.
  static bool ChartBool(const engine::JsonNode& value);
  static float CompactFloat(const engine::JsonNode& value);
  static int CompactInt(const engine::JsonNode& value);

  // The boxes of a compact tree in file order (segments, groups, boxes). A segment or box that is no
  // object, or a group that is no array, is an error.
  static engine::Result<std::vector<BoxBaseData>> ReadCompactNotes(const engine::JsonNode& root);
  // The song record of a section tree, by field name, its values read as the compact layout reads them.
  // The note entries take no part: the record has no field for them, and ReadSectionNotes reads them
  // from the tree.
  static engine::Result<LevelSong> ReadSongRecord(const engine::JsonNode& root);
  // The entries of a section tree in file order; section i takes its side and tempo from record i. A
  // pending tempo change goes onto the next note read, in this or a later section. A section that is no
  // object, or an entry that is no array, is an error.
  static engine::Result<std::vector<BoxBaseData>> ReadSectionNotes(const engine::JsonNode& root,
                                                                   const Level& song);
};

}  // namespace tapline
