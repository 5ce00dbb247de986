/*
 * Converts an event script into timeline records by plain text search. ConvertBlocks squeezes
 * white space, cuts the text at each condition keyword, collects the steps or beats a block's
 * header names in a BlockList and hands the call lines with those numbers to ParseCallLine; the
 * lines of onSongStart follow with step 0. Records and their reckoned size gather in one
 * ScriptConversion, so the budget spans the whole pass, and the first failure ends it.
 * NormalizeConditions is a separate rewrite of the text that ConvertBlocks does not call.
 */
#include "game/events/script/lua_event_script_converter.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "engine/text/number_parse.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "game/events/data_event_handler.h"

namespace tapline {
namespace {

constexpr std::string_view kStepKeyword = "if curStep";
constexpr std::string_view kBeatKeyword = "if curBeat";
// The count a chart's last tempo segment ends at, for scripts read without segments.
constexpr int kLastChartCount = 999999;

bool Holds(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// Regular-expression white space: Unicode white space without the byte-order mark.
bool IsSpaceAt(std::string_view text, size_t pos, size_t& length) {
  const engine::Utf8Char ch = engine::Utf8::Decode(text, pos);
  // Set for text as well as for space, because SqueezeBlanks advances by it over both.
  length = ch.length;
  return ch.valid && ch.codePoint != 0xFEFF && engine::Strings::IsWhiteSpace(ch.codePoint);
}

size_t SkipSpaces(std::string_view text, size_t pos) {
  size_t length = 0;
  while (pos < text.size() && IsSpaceAt(text, pos, length)) pos += length;
  return pos;
}

// Every "curStep <op> <digits>" becomes "curBeat <op> <digits / 4>".
engine::Result<std::string> RewriteStepTests(std::string_view text, char op) {
  constexpr std::string_view kName = "curStep";
  std::string out;
  out.reserve(text.size());
  // Marks how much of the input is already in the output. Text between tests is copied when the
  // next replacement is made and the tail after the loop, so a script without a matching test
  // comes back unchanged.
  size_t copied = 0;
  for (size_t at = text.find(kName); at != std::string_view::npos; at = text.find(kName, at + 1)) {
    if (at < copied) continue;
    size_t pos = SkipSpaces(text, at + kName.size());
    // An '=' must be followed by a second one, so "curStep = 5" stays as it is; so does a test
    // with no digits after the operator.
    if (pos >= text.size() || text[pos] != op ||
        (op == '=' && (pos + 1 >= text.size() || text[pos + 1] != '=')))
      continue;
    pos = SkipSpaces(text, pos + (op == '=' ? 2 : 1));
    const size_t digits = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    if (pos == digits) continue;
    const std::string_view number = text.substr(digits, pos - digits);
    const engine::Result<int32_t> value =
        engine::NumberParse::ParseInt32(number, engine::CultureInfo::Invariant());
    if (!value)
      return engine::Error{"the step number " + engine::Strings::QuoteForMessage(number) +
                           " is out of range"};
    out.append(text.substr(copied, at - copied));
    out += op == '=' ? "curBeat == " : "curBeat % ";
    // Integer division drops the remainder: steps 16 to 19 all become beat 4, and a modulo of 16
    // becomes one of 4.
    out += std::to_string(*value / 4);
    copied = pos;
  }
  out.append(text.substr(copied));
  return out;
}

std::string WithoutBlanks(std::string_view text) {
  std::string out(text);
  out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
  return out;
}

std::string Failure(std::string_view line, const std::string& why) {
  return why + " in line " + engine::Strings::QuoteForMessage(line);
}

// The header's condition: from after its first "if" to its first "then", blanks removed.
engine::Result<std::string> Condition(std::string_view line) {
  // The line must hold an "if", which ConvertBlocks ensures by testing for the keyword first.
  // Without one, npos + 2 would wrap round to 1.
  const size_t start = line.find("if") + 2;
  const size_t then = line.find("then");
  if (then == std::string_view::npos || then < start)
    return engine::Error{Failure(line, "a condition without \"then\"")};
  // "if curStep == 4 or curStep == 8 then" gives "curStep==4orcurStep==8", so the callers split at
  // bare operators and read numbers without blanks around them.
  return WithoutBlanks(line.substr(start, then - start));
}

engine::Result<int32_t> Integer(std::string_view piece, std::string_view line) {
  engine::Result<int32_t> value = engine::NumberParse::ParseInt32(piece, engine::CultureInfo::Invariant());
  if (!value)
    return engine::Error{
        Failure(line, "the number " + engine::Strings::QuoteForMessage(piece) + " is unreadable")};
  return value;
}

// The values a block applies to, without repeats, in the order added, up to `limit` of them: past that
// no call line of the block could convert within the budget anyway.
class BlockList {
 public:
  explicit BlockList(size_t limit) : limit_(limit) {}
  void Add(int value) {
    if (!Full() && seen_.insert(value).second) values_.push_back(value);
  }
  // The list is full at one value more than the limit: with a limit of 3 it takes four. That extra
  // value makes ParseCallLine see a count over the budget and report it, where a list cut to the
  // limit could pass unnoticed.
  bool Full() const { return values_.size() > limit_; }
  const std::vector<int>& Values() const { return values_; }

 private:
  size_t limit_;
  std::vector<int> values_;
  std::unordered_set<int> seen_;
};

engine::Status AddEqualities(std::string_view line, BlockList& list) {
  const engine::Result<std::string> condition = Condition(line);
  if (!condition) return engine::Error{condition.ErrorMessage()};
  for (const std::string& part : engine::Strings::Split(*condition, "or")) {
    const std::vector<std::string> sides = engine::Strings::Split(part, "==");
    if (sides.size() < 2) return engine::Error{Failure(line, "a part without \"==\"")};
    const engine::Result<int32_t> value = Integer(sides[1], line);
    if (!value) return engine::Error{value.ErrorMessage()};
    list.Add(*value);
  }
  return engine::OkStatus();
}

// The cap is inclusive: with 800, "curStep >= 790 and curStep < 5000" gives 790 to 800. Without
// it, a wide upper bound would name steps past the end of the song.
engine::Status AddRange(std::string_view line, int64_t cap, BlockList& list) {
  const engine::Result<std::string> condition = Condition(line);
  if (!condition) return engine::Error{condition.ErrorMessage()};
  // The longer operator is looked for first, because a line with ">=" also holds ">".
  const std::string_view lowerOp = Holds(line, ">=") ? ">=" : ">";
  const std::string_view upperOp = Holds(line, "<=") ? "<=" : "<";
  int64_t lower = 0;
  int64_t upper = 0;
  for (const std::string& part : engine::Strings::Split(*condition, "and"))
    for (auto [op, bound] : {std::pair{lowerOp, &lower}, std::pair{upperOp, &upper}}) {
      if (!Holds(part, op)) continue;
      const std::vector<std::string> sides = engine::Strings::Split(part, op);
      const engine::Result<int32_t> value = Integer(sides[1], line);
      if (!value) return engine::Error{value.ErrorMessage()};
      *bound = *value;
    }
  // Strict bounds become inclusive ones: "curStep > 4 and curStep < 8" gives 5 to 7. The 64-bit
  // type keeps this from overflowing at the ends of the 32-bit range.
  if (lowerOp == ">") ++lower;
  if (upperOp == "<") --upper;
  // A song has no step before its first: the values below 0 would only fill the list.
  for (int64_t value = std::max<int64_t>(lower, 0); value <= std::min(upper, cap) && !list.Full(); ++value)
    list.Add(static_cast<int>(value));
  return engine::OkStatus();
}

// Hands one line to the call-line parser and appends its records; false (with the error set) on failure.
bool ConvertLine(const DataEventHandler* timing, std::string_view line, const std::vector<int>* steps,
                 const std::vector<int>* beats, size_t budgetBytes, ScriptConversion& out) {
  // Passes on what is left of the budget; the min keeps the unsigned subtraction from wrapping
  // below 0.
  engine::Result<std::vector<NoteEventData>> records = LuaEventScriptConverter::ParseCallLine(
      timing, line, steps, beats, budgetBytes - std::min(budgetBytes, out.bytes));
  if (!records) {
    out.error = records.ErrorMessage();
    return false;
  }
  // The size is taken before the move below, which leaves the source texts without their contents.
  for (const NoteEventData& record : *records) out.bytes += LuaEventScriptConverter::RecordBytes(record);
  out.records.insert(out.records.end(), std::make_move_iterator(records->begin()),
                     std::make_move_iterator(records->end()));
  return true;
}

// The last step a range may name: the song's last, else where the tempo segments end.
int64_t LastStep(const DataEventHandler* timing) {
  if (!timing || timing->listBPMChanged.empty()) return kLastChartCount;
  if (const int64_t song = timing->LastSongStep(); song >= 0) return song;
  // Takes the largest end of all segments, so their order in the list does not matter.
  int64_t last = 0;
  for (const BPMInfo& segment : timing->listBPMChanged)
    last = std::max<int64_t>(last, segment.curStepAtEndTime);
  return last;
}

}  // namespace

engine::Result<std::string> LuaEventScriptConverter::NormalizeConditions(std::string_view script) {
  const engine::Result<std::string> equalities = RewriteStepTests(script, '=');
  if (!equalities) return equalities;
  // The second pass reads the first one's output. The tests already rewritten name curBeat, so
  // they are not divided by 4 again.
  return RewriteStepTests(*equalities, '%');
}

ScriptConversion LuaEventScriptConverter::ConvertSteps(const DataEventHandler* timing,
                                                       std::string_view script) {
  return ConvertBlocks(timing, script, false);
}

ScriptConversion LuaEventScriptConverter::ConvertBlocks(const DataEventHandler* timing,
                                                        std::string_view script, bool byBeat,
                                                        size_t budgetBytes) {
  ScriptConversion out;
  const std::string_view keyword = byBeat ? kBeatKeyword : kStepKeyword;
  // Squeezing lets "if   curStep" match the one-blank keyword, and it keeps LF, on which the
  // blocks are split into lines.
  const std::string text = SqueezeBlanks(script);
  const size_t first = text.find(keyword);
  if (first == std::string::npos) return out;
  const size_t stepAt = text.find(kStepKeyword);
  // A beat pass stops at the script's first "if curStep" when that lies behind its first beat
  // block. In a step pass both positions are the same, so the blocks run to the end of the text.
  const size_t blockEnd = stepAt != std::string::npos && stepAt > first ? stepAt : text.size();
  const std::string_view blocks = std::string_view(text).substr(first, blockEnd - first);
  const int64_t cap = byBeat ? LastStep(timing) / 4 : LastStep(timing);

  for (const std::string& piece :
       engine::Strings::Split(blocks, keyword, engine::SplitOptions::kRemoveEmpty)) {
    // The limit is how many records would fit if they had no texts. Each block gets a fresh list,
    // so its values do not reach the next one.
    BlockList list(budgetBytes / sizeof(NoteEventData));
    // The split removed the keyword, so it is put back for the tests below to recognise the
    // header. An "elseif curStep" holds the keyword as well and starts a block of its own; the
    // "else" left behind makes no record.
    for (const std::string& line : engine::Strings::Split(std::string(keyword) + piece, "\n")) {
      if (line.empty()) continue;
      engine::Status status = engine::OkStatus();
      // A modulo header such as "if curStep % 16 == 0 then" matches none of the three branches.
      // Its list stays empty, so the call lines under it are still checked but give no records.
      if (Holds(line, keyword) && Holds(line, "==") && !Holds(line, "%")) {
        status = AddEqualities(line, list);
      } else if (Holds(line, keyword) && Holds(line, "and") && Holds(line, ">") && Holds(line, "<")) {
        status = AddRange(line, cap, list);
      } else if (!Holds(line, keyword) || !Holds(line, "%")) {
        const std::vector<int>* values = &list.Values();
        if (!ConvertLine(timing, line, byBeat ? nullptr : values, byBeat ? values : nullptr, budgetBytes,
                         out))
          return out;
      }
      if (!status.Ok()) {
        out.error = status.ErrorMessage();
        return out;
      }
    }
  }

  constexpr std::string_view kSongStart = "function onSongStart()";
  const size_t start = script.find(kSongStart);
  if (start == std::string_view::npos) return out;
  const size_t end = script.find("end", start);
  if (end == std::string_view::npos) {
    out.error = "\"function onSongStart()\" has no \"end\"";
    return out;
  }
  const std::vector<std::string> lines = engine::Strings::Split(script.substr(start, end - start), "\n");
  const std::vector<int> songStart{0};
  for (size_t i = 1; i < lines.size(); ++i)
    if (!ConvertLine(timing, lines[i], &songStart, nullptr, budgetBytes, out)) return out;
  return out;
}

std::string LuaEventScriptConverter::SqueezeBlanks(std::string_view text) {
  const size_t begin = SkipSpaces(text, 0);
  // Moves behind each character that is not space, so it ends up after the last one; a text of
  // nothing but space leaves it at begin and gives an empty result.
  size_t end = begin;
  size_t length = 0;
  for (size_t pos = begin; pos < text.size(); pos += length)
    if (!IsSpaceAt(text, pos, length)) end = pos + length;
  const std::string_view trimmed = text.substr(begin, end - begin);

  std::string out;
  out.reserve(trimmed.size());
  bool inRun = false;
  for (size_t pos = 0; pos < trimmed.size(); pos += length) {
    // IsSpaceAt has to stay the first operand: it sets the length by which the loop advances, for
    // CR and LF too.
    const bool space = IsSpaceAt(trimmed, pos, length) && trimmed[pos] != '\r' && trimmed[pos] != '\n';
    if (space) {
      inRun = true;
      continue;
    }
    // The blank for a run is written when the next kept character arrives, line breaks included:
    // two blanks before a LF become one, and they are not dropped.
    if (inRun) out += ' ';
    inRun = false;
    out.append(trimmed.substr(pos, length));
  }
  return out;
}

}  // namespace tapline
