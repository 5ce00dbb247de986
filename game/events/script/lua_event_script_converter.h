#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "game/events/note_event_data.h"

namespace tapline {

class DataEventHandler;

// The records of one conversion pass; on failure, those made before the failing line and the error.
struct ScriptConversion {
  std::vector<NoteEventData> records;
  // Empty when the pass succeeded.
  std::string error;
  // What the records are reckoned to take, their texts included.
  size_t bytes = 0;
};

// Turns a stage's event script into in-song events by reading it as text: the blocks headed by a step or
// beat condition give their call lines one record per step or beat they name. Nothing in the script is
// run or resolved. Record times come from `timing`'s tempo segments (-1 without a handler).
class LuaEventScriptConverter {
 public:
  // Exact step tests become beat tests ("curStep == 18" -> "curBeat == 4"), step modulo tests beat modulo
  // tests; an error when a number exceeds the 32-bit range.
  static engine::Result<std::string> NormalizeConditions(std::string_view script);
  // The memory the records of one script may take; a call line that would go past it fails the pass.
  static constexpr size_t kScriptBudgetBytes = size_t{16} << 20;

  static ScriptConversion ConvertSteps(const DataEventHandler* timing, std::string_view script);
  // `byBeat` reads the "if curBeat" blocks, else the "if curStep" ones; a range stops at the song's last
  // step (a quarter of it in beats), or at the end of `timing`'s tempo segments when the song's end is not
  // known. The records may take `budgetBytes`.
  static ScriptConversion ConvertBlocks(const DataEventHandler* timing, std::string_view script, bool byBeat,
                                        size_t budgetBytes = kScriptBudgetBytes);
  // Trimmed, with each run of white space other than CR and LF as one blank.
  static std::string SqueezeBlanks(std::string_view text);

  // The records of one call line: one per step, then one per beat; an error, before any is made, when
  // they would take more than `budgetBytes`.
  static engine::Result<std::vector<NoteEventData>> ParseCallLine(const DataEventHandler* timing,
                                                                  std::string_view line,
                                                                  const std::vector<int>* steps,
                                                                  const std::vector<int>* beats,
                                                                  size_t budgetBytes = SIZE_MAX);
  // What one record of these fields is reckoned to take, its texts included.
  static size_t RecordBytes(const NoteEventData::Fields& fields);
  // The quote-free texts between the first "(" and the first ")", cut at commas; empty without either.
  static engine::Result<std::vector<std::string>> SplitCallArguments(std::string_view line);
};

}  // namespace tapline
