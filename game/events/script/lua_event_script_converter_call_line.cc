// LuaEventScriptConverter: what one call line of an event script becomes.
#include <algorithm>
#include <optional>

#include "engine/text/strings.h"
#include "game/events/script/lua_event_script_converter.h"

namespace tapline {
namespace {

bool Holds(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// For optional arguments, where a missing one becomes empty; required ones are checked with need
// before they are indexed.
std::string ArgumentOr(const std::vector<std::string>& args, size_t index) {
  return index < args.size() ? args[index] : std::string();
}

// The text after the argument's first blank, or the whole argument without one.
std::string AfterFirstBlank(const std::string& argument) {
  // " dad" gives "dad" and "a b c" gives "b c", so the blank that follows a comma in the script
  // does not end up in the value.
  const size_t blank = argument.find(' ');
  return blank == std::string::npos ? argument : argument.substr(blank + 1);
}

engine::Error TooFewArguments(std::string_view line, size_t needed) {
  return engine::Error{"the call needs " + std::to_string(needed) + " arguments in line " +
                       engine::Strings::QuoteForMessage(line)};
}

// The record fields of the call table's first matching row; nullopt when no row matches.
engine::Result<std::optional<NoteEventData::Fields>> RowFields(std::string_view line,
                                                               const std::vector<std::string>& a,
                                                               bool hasRecords) {
  using Fields = std::optional<NoteEventData::Fields>;
  const auto need = [&](size_t count) { return a.size() >= count; };
  const std::string trimmed(engine::Strings::Trim(line));
  // The rows share note id -1 and mustHitSection true; a row picks just the tag, the event name
  // and the three values.
  const auto fields = [](std::string tag, std::string name, std::string d1, std::string d2, std::string d3) {
    return Fields(NoteEventData::Fields{-1, std::move(tag), std::move(name), std::move(d1), std::move(d2),
                                        std::move(d3), true});
  };

  // The first matching row wins, so the named calls must stay ahead of the last row, which takes a
  // line with both parentheses and would match them too.
  if (Holds(line, "setTextString")) {
    if (!need(2)) return TooFewArguments(line, 2);
    return fields("makeLuaText-" + a[0] + "-" + a[1], "Lyric", a[0], a[1], "");
  }
  if (Holds(line, "makeLuaText")) {
    if (!need(2)) return TooFewArguments(line, 2);
    // A first argument other than "set" or "sung" is stored as empty, and the tag leaves it out in
    // either case.
    return fields("makeLuaText-" + a[1], "Lyric", a[0] == "set" || a[0] == "sung" ? a[0] : "", a[1],
                  ArgumentOr(a, 2));
  }
  if (Holds(line, "cameraShake")) {
    if (!need(3)) return TooFewArguments(line, 3);
    // The first argument must be present but is not stored: cameraShake(x,1,2) gives the tag
    // "Screen Shake-1-2".
    return fields("Screen Shake-" + a[1] + "-" + a[2], "Screen Shake", a[1], a[2], "");
  }
  // Has to come before the general tween row, which also matches this name. A zoom of another
  // target, or one with fewer than four arguments, falls through to that row.
  if (Holds(line, "doTweenZoom") && need(4) && engine::Strings::Trim(a[1]) == "camGame")
    return fields("doTweenZoom-" + a[1] + "-" + a[2], "Set Cam Zoom", a[2], a[3], "");
  if (Holds(line, "doTween")) {
    const size_t open = trimmed.find('(');
    if (open == std::string::npos)
      return engine::Error{"a tween without \"(\" in line " + engine::Strings::QuoteForMessage(line)};
    // Without steps or beats no record will be made, so a short argument list is let through and
    // the gaps are filled with empty values.
    if (hasRecords && !need(4)) return TooFewArguments(line, 4);
    return fields(trimmed, trimmed.substr(0, open), ArgumentOr(a, 1), ArgumentOr(a, 2), ArgumentOr(a, 3));
  }
  if (Holds(line, "triggerEvent")) {
    if (!need(1)) return TooFewArguments(line, 1);
    if (a[0] == "Lyric" || a[0] == "lyric") {
      if (!need(3)) return TooFewArguments(line, 3);
      // The same tag form as for setTextString: setTextString(x,Hi) and triggerEvent(Lyric,x,Hi)
      // both give "makeLuaText-x-Hi".
      return fields("makeLuaText-" + a[1] + "-" + a[2], "Lyric", a[1], a[2], ArgumentOr(a, 3));
    }
    if (a[0] == "Change Character" || a[0] == "Play Animation") {
      if (!need(3)) return TooFewArguments(line, 3);
      return fields(a[0] + "-" + a[1] + "-" + a[2], a[0], AfterFirstBlank(a[1]), AfterFirstBlank(a[2]), "");
    }
    // The whole trimmed line is the tag, so calls of one event with different arguments get
    // different tags.
    return fields(trimmed, a[0], ArgumentOr(a, 1), ArgumentOr(a, 2), ArgumentOr(a, 3));
  }
  // The values start at the first argument here: "foo(1,2)" gives the name "foo" with 1 and 2. A
  // line such as "end" has no parentheses and gives no fields.
  if (Holds(line, "(") && Holds(line, ")"))
    return fields(trimmed, trimmed.substr(0, trimmed.find('(')), ArgumentOr(a, 0), ArgumentOr(a, 1),
                  ArgumentOr(a, 2));
  return Fields();
}

}  // namespace

size_t LuaEventScriptConverter::RecordBytes(const NoteEventData::Fields& fields) {
  // The record's name repeats the tag after the start time.
  constexpr size_t kNameExtra = 32;
  // The result is at least the size of the struct, so ParseCallLine can divide by it, and the
  // limit ConvertBlocks gives its list is never below the number of records that fit.
  return sizeof(NoteEventData) + kNameExtra + 2 * fields.tag.size() + fields.eventName.size() +
         fields.eventData1.size() + fields.eventData2.size() + fields.eventData3.size();
}

engine::Result<std::vector<std::string>> LuaEventScriptConverter::SplitCallArguments(std::string_view line) {
  const size_t open = line.find('(');
  const size_t close = line.find(')');
  // Not an error, since lines such as "end" also come through here.
  if (open == std::string_view::npos || close == std::string_view::npos) return std::vector<std::string>();
  if (close < open)
    return engine::Error{"\")\" before \"(\" in line " + engine::Strings::QuoteForMessage(line)};
  std::string inside(line.substr(open + 1, close - open - 1));
  // Quotes are removed before the cut at commas, so f("a", 2) gives "a" and " 2", with the blank
  // kept.
  inside.erase(std::remove_if(inside.begin(), inside.end(), [](char c) { return c == '"' || c == '\''; }),
               inside.end());
  return engine::Strings::Split(inside, ",");
}

engine::Result<std::vector<NoteEventData>> LuaEventScriptConverter::ParseCallLine(
    const DataEventHandler* timing, std::string_view line, const std::vector<int>* steps,
    const std::vector<int>* beats, size_t budgetBytes) {
  std::vector<NoteEventData> records;
  if (line.empty()) return records;
  const engine::Result<std::vector<std::string>> args = SplitCallArguments(line);
  if (!args) return engine::Error{args.ErrorMessage()};
  const size_t count = (steps ? steps->size() : 0) + (beats ? beats->size() : 0);
  const engine::Result<std::optional<NoteEventData::Fields>> row = RowFields(line, *args, count > 0);
  if (!row) return engine::Error{row.ErrorMessage()};
  if (!*row) return records;
  // Checked before reserve allocates, and by division so that no product can overflow: with 1000
  // bytes left and 400 a record, two pass and three fail.
  if (count > budgetBytes / RecordBytes(**row))
    return engine::Error{"more events than a script may make in line " +
                         engine::Strings::QuoteForMessage(line)};
  records.reserve(count);
  // Each record takes its own copy of the row's fields, because the same row serves the whole
  // list.
  for (int step : steps ? *steps : std::vector<int>())
    records.push_back(NoteEventData::FromStepOrBeat(timing, **row, step, -1));
  for (int beat : beats ? *beats : std::vector<int>())
    records.push_back(NoteEventData::FromStepOrBeat(timing, **row, -1, beat));
  return records;
}

}  // namespace tapline
