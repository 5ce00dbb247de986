/*
 * Turns the two JSON layouts of a chart into box notes and fills the song record of the section
 * layout. For the compact layout, ParseCompact expands bare numbers in the text, parses it and
 * renames the keys; quoted values keep their abbreviations in the tree until ReadCompactNotes
 * reads them through the Compact functions. For the section layout, ReadSectionNotes needs a song
 * record that is already filled, since it pairs sections and records by index. Both note readers
 * stop at the first wrongly shaped element and return its message instead of a partial list.
 */
#include "game/chart/chart_format.h"

#include <array>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/value_type.h"

namespace tapline {

namespace {

using engine::Error;
using engine::JsonNode;

// In the order the compact layout applies them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kAbbreviations = {{
    {"a1", "singer"},
    {"b1", "start_time"},
    {"c1", "min_length"},
    {"d1", "max_length"},
    {"e1", "num_note"},
    {"f1", "mustHitSection"},
    {"g1", "track_1"},
    {"h1", "note_id"},
    {"i1", "sub_size_y"},
    {"k1", "size_y"},
    {"l1", "extra_notes"},
    {"n1", "length"},
    {"o1", "notes"},
    {"p1", "num"},
    {"q1", "note_tag"},
}};

// Built once, on the first call, from the same table that ExpandAbbreviations walks, so keys and
// values follow one list.
const std::map<std::string, std::string, std::less<>>& KeyRenames() {
  static const auto renames = [] {
    std::map<std::string, std::string, std::less<>> map;
    for (const auto& [abbreviation, key] : kAbbreviations) map.emplace(abbreviation, key);
    return map;
  }();
  return renames;
}

// Builds the result in a second string and resumes the search behind each match, so inserted text
// is not searched again in the same call. `from` must not be empty: an empty match would leave
// start where it is and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  size_t start = 0;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start).append(to);
    start = at + from.size();
  }
  // A match moves start forward by at least the length of `from`, so 0 here means nothing was
  // found and the text stays as it is.
  if (start == 0) return;
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

// Whitespace, JSON punctuation and the quote end a bare token; letters, signs and points do not,
// so 2.5e1 or true comes out as one piece.
bool EndsToken(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == ',' || c == ':' ||
         c == '[' || c == ']' || c == '{' || c == '}' || c == '"';
}

// A sign, digits with at most one point, an optional exponent: a token the tree reads as a number.
bool LooksLikeNumber(std::string_view token) {
  // Traced with "-2.5e1": the sign is skipped, two digits and one point are counted, then the
  // exponent mark and its digit follow, so it is a number.
  size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < token.size() && ((token[i] >= '0' && token[i] <= '9') || (token[i] == '.' && !point)); ++i) {
    if (token[i] == '.')
      point = true;
    else
      ++digits;
  }
  // Turns away "", "-", "." and a bare "e1", which have no digit before the exponent.
  if (digits == 0) return false;
  if (i == token.size()) return true;
  if (token[i] != 'e' && token[i] != 'E') return false;
  if (++i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  // "2e" and "2e+" end here, because an exponent needs at least one digit.
  if (i == token.size()) return false;
  for (; i < token.size(); ++i)
    if (token[i] < '0' || token[i] > '9') return false;
  return true;
}

// Numbers are the one kind of bare value whose written form the tree does not keep, so the abbreviations
// they hold ("e1" of an exponent) are expanded in the text. Strings and keys are left to the tree.
std::optional<std::string> ExpandNumberTokens(std::string_view text) {
  // A number holds "e1" only after a digit or a point; most texts have none, and need no token scan.
  bool candidate = false;
  // The search starts at 1 because the loop looks at the character before each match.
  for (size_t at = text.find("e1", 1); at != std::string_view::npos && !candidate;
       at = text.find("e1", at + 1))
    candidate = (text[at - 1] >= '0' && text[at - 1] <= '9') || text[at - 1] == '.';
  if (!candidate) return std::nullopt;
  // Stays unset until a number really changes. A candidate inside a string, such as the tag "5e1",
  // gets this far but still ends in nullopt, and the caller parses its own text.
  std::optional<std::string> out;
  size_t copied = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string and turn the inside and
      // outside of strings around for the rest of the text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if (EndsToken(c)) continue;
    size_t end = i;
    while (end < text.size() && !EndsToken(text[end])) ++end;
    const std::string_view token = text.substr(i, end - i);
    if (token.find("e1") != std::string_view::npos && LooksLikeNumber(token)) {
      if (!out) out.emplace();
      // Takes over the untouched text since the last replacement, then the expanded token: in
      // [1,2.5e1] that is "[1," followed by "2.5num_note".
      out->append(text.substr(copied, i - copied)).append(ChartFormat::ExpandAbbreviations(token));
      copied = end;
    }
    // The loop's own ++i then lands on the character that ended the token. It must be looked at
    // again, since it may be the quote that opens a string.
    i = end - 1;
  }
  if (out) out->append(text.substr(copied));
  return out;
}

// Removes inner quotes as well as the outer pair, but leaves backslashes: the JSON text "a\"b"
// becomes a\b.
std::string WithoutQuotes(std::string text) {
  std::erase(text, '"');
  return text;
}

// Lets an absent list pass as an empty one, while a value of another kind is refused by the
// callers.
bool ArrayOrMissing(const JsonNode& node) {
  return node.IsArray() || node.IsNull();
}

// A value read as the expanded file would hold it: texts expanded first, other values as they are.
template <class Read>
auto ReadCompactScalar(const JsonNode& value, Read read) {
  // Bare numbers were already expanded by ParseCompact, so only quoted values can still hold
  // abbreviations here.
  if (!value.IsText()) return read(value);
  return read(JsonNode::MakeText(ChartFormat::ExpandAbbreviations(value.AsText())));
}

// Checks the shape only. Sub-notes are not copied into the box, yet a malformed one makes the
// whole box fail.
engine::Status CheckSubNotes(const JsonNode& box, std::string_view key) {
  const JsonNode& subNotes = box[key];
  if (!ArrayOrMissing(subNotes))
    return Error{"chart: \"" + std::string(key) + "\" of a note is not an array"};
  for (const JsonNode& subNote : subNotes.Items())
    if (!subNote.IsObject())
      return Error{"chart: a sub-note in \"" + std::string(key) + "\" is not an object"};
  return engine::OkStatus();
}

engine::Result<BoxBaseData> ReadBox(const JsonNode& box) {
  if (!box.IsObject()) return Error{"chart: a note of a group is not an object"};
  for (std::string_view key : {"notes", "extra_notes"})
    if (auto checked = CheckSubNotes(box, key); !checked) return Error{checked.ErrorMessage()};
  BoxBaseData note;
  note.note_id = ChartFormat::CompactInt(box["note_id"]);
  note.mustHitSection = ChartFormat::ChartBool(box["mustHitSection"]);
  note.note_tag = ChartFormat::CompactTagText(box["note_tag"]);
  note.length = ChartFormat::CompactFloat(box["length"]);
  note.start_time = ChartFormat::CompactFloat(box["start_time"]);
  const JsonNode& bpm = box["bpm"];
  // -1 marks a note without a tempo change, the same mark ReadSectionNotes sets; a written 0 is
  // kept as 0.
  note.bpm = bpm.IsNull() ? -1 : ChartFormat::CompactInt(bpm);
  const JsonNode& midi = box["midi"];
  note.midi = midi.IsNull() ? 0 : ChartFormat::CompactInt(midi);
  return note;
}

// Reads a described record from the tree by the chart's value rules, so both layouts read alike: a
// scalar field takes whatever value is there (a side written as 0 or "True" included), null or no value
// keeps the default, and only record and list fields need an object and an array.
engine::Status ReadRecord(const JsonNode& node, const engine::RecordType& type, void* record) {
  // Writes straight into the record: address() gives the place of a field and its kind chooses the
  // pointer type, so the description must match the real member types. Fields read before an error
  // stay written, and the caller has to drop the record.
  if (!node.IsObject()) return Error{"chart: " + type.name + " is not an object"};
  for (const engine::RecordField& field : type.fields) {
    const JsonNode& value = node[field.name];
    if (value.IsNull()) continue;
    void* target = field.address(record);
    switch (field.type->kind) {
      case engine::ValueKind::Int:
        *static_cast<int*>(target) = value.AsInt();
        break;
      case engine::ValueKind::Float:
        *static_cast<float*>(target) = value.AsFloat();
        break;
      case engine::ValueKind::Double:
        *static_cast<double*>(target) = value.AsNumber();
        break;
      case engine::ValueKind::Bool:
        *static_cast<bool*>(target) = ChartFormat::ChartBool(value);
        break;
      case engine::ValueKind::String:
        *static_cast<std::string*>(target) = value.AsText();
        break;
      case engine::ValueKind::Record:
        if (auto read = ReadRecord(value, field.type->record(), target); !read) return read;
        break;
      case engine::ValueKind::List: {
        const engine::ValueType& element = *field.type->element;
        // Lists whose elements are not records are refused here too, as the loop below can fill
        // records only.
        if (!value.IsArray() || element.kind != engine::ValueKind::Record)
          return Error{"chart: \"" + field.name + "\" of " + type.name + " is not an array"};
        // The list gets its full size first, because each element is then filled in place through
        // its address.
        field.type->resize(target, value.Count());
        // A null element is not skipped as a null field is: the nested call finds no object and
        // the whole read fails.
        for (size_t i = 0; i < value.Count(); ++i)
          if (auto read = ReadRecord(value[i], element.record(), field.type->at(target, i)); !read)
            return read;
        break;
      }
      default:
        return Error{"chart: \"" + field.name + "\" of " + type.name + " has a kind charts do not hold"};
    }
  }
  return engine::OkStatus();
}

}  // namespace

bool ChartFormat::IsSectionLayout(std::string_view text) {
  return text.find("sectionNotes") != std::string_view::npos;
}

std::string ChartFormat::ExpandAbbreviations(std::string_view text) {
  std::string expanded(text);
  // Every abbreviation ends in "1".
  if (expanded.find('1') == std::string::npos) return expanded;
  // The order of the table is part of the result, since a later pass sees what earlier ones wrote.
  // "b11" first becomes "start_time1", whose "e1" is then replaced too, giving
  // "start_timnum_note".
  for (const auto& [abbreviation, key] : kAbbreviations) ReplaceAll(expanded, abbreviation, key);
  return expanded;
}

engine::Result<JsonNode> ChartFormat::ParseCompact(std::string_view text) {
  const std::optional<std::string> expanded = ExpandNumberTokens(text);
  // The numbers have to be expanded before this parse, and the keys renamed after it, when a
  // replacement can no longer disturb the text's structure.
  engine::Result<JsonNode> tree = JsonNode::Parse(expanded ? std::string_view(*expanded) : text);
  if (!tree) return Error{"chart: " + tree.ErrorMessage()};
  tree.Value().RenameKeys(KeyRenames());
  return tree;
}

std::string ChartFormat::TagText(const JsonNode& value) {
  return WithoutQuotes(value.ToJsonText());
}

std::string ChartFormat::CompactTagText(const JsonNode& value) {
  // Null must be caught before the conversion to text; it gives an empty tag here, where TagText
  // gives "null".
  if (value.IsNull()) return {};
  // The expansion runs on the value's whole JSON text, so words inside an array or object tag are
  // expanded as well.
  return WithoutQuotes(ExpandAbbreviations(value.ToJsonText()));
}

bool ChartFormat::ChartBool(const JsonNode& value) {
  // Texts read as the tree reads them; numbers, arrays and objects are true whatever they hold.
  if (value.IsText() || value.IsBool() || value.IsNull()) return value.AsBool();
  return true;
}

float ChartFormat::CompactFloat(const JsonNode& value) {
  return ReadCompactScalar(value, [](const JsonNode& scalar) { return scalar.AsFloat(); });
}

int ChartFormat::CompactInt(const JsonNode& value) {
  return ReadCompactScalar(value, [](const JsonNode& scalar) { return scalar.AsInt(); });
}

engine::Result<std::vector<BoxBaseData>> ChartFormat::ReadCompactNotes(const JsonNode& root) {
  std::vector<BoxBaseData> notes;
  const JsonNode& track = root["track_1"];
  if (!ArrayOrMissing(track)) return Error{"chart: \"track_1\" is not an array"};
  // This first pass finds a capacity only, before the shapes are checked: groups of 3, 4 and 5
  // boxes reserve 12 places. The loop below decides what is read.
  size_t count = 0;
  for (const JsonNode& segment : track.Items())
    for (const JsonNode& group : segment["notes"].Items()) count += group.Count();
  notes.reserve(count);
  for (const JsonNode& segment : track.Items()) {
    if (!segment.IsObject()) return Error{"chart: a segment of \"track_1\" is not an object"};
    const JsonNode& groups = segment["notes"];
    if (!ArrayOrMissing(groups)) return Error{"chart: \"notes\" of a segment is not an array"};
    for (const JsonNode& group : groups.Items()) {
      if (!group.IsArray()) return Error{"chart: a note group of a segment is not an array"};
      for (const JsonNode& box : group.Items()) {
        engine::Result<BoxBaseData> note = ReadBox(box);
        if (!note) return Error{note.ErrorMessage()};
        notes.push_back(std::move(note).Value());
      }
    }
  }
  return notes;
}

engine::Result<LevelSong> ChartFormat::ReadSongRecord(const JsonNode& root) {
  LevelSong record;
  // On an error the partly filled local record is dropped, so callers get a complete read or a
  // message.
  if (auto read = ReadRecord(root, engine::RecordFields<LevelSong>::Get(), &record); !read)
    return Error{read.ErrorMessage()};
  return record;
}

engine::Result<std::vector<BoxBaseData>> ChartFormat::ReadSectionNotes(const JsonNode& root,
                                                                       const Level& song) {
  std::vector<BoxBaseData> notes;
  const JsonNode& sections = root["song"]["notes"];
  if (!ArrayOrMissing(sections)) return Error{"chart: \"notes\" of the song is not an array"};
  // The loop indexes song.notes with the section number, so both lists must be equally long before
  // it starts.
  if (sections.Count() != song.notes.size()) return Error{"chart: the sections do not match the song record"};
  size_t count = 0;
  for (const JsonNode& section : sections.Items()) count += section["sectionNotes"].Count();
  notes.reserve(count);
  // Lives outside the section loop so that a change survives a section without entries. If section
  // 0 changes to 150 and is empty, the first note of section 1 gets 150 and the notes after it get
  // -1.
  int pendingTempo = -1;
  for (size_t i = 0; i < sections.Count(); ++i) {
    const JsonNode& section = sections[i];
    if (!section.IsObject()) return Error{"chart: a section of the song is not an object"};
    const Note& record = song.notes[i];
    // A second change before any note replaces the waiting one.
    if (record.changeBPM) pendingTempo = record.bpm;
    const JsonNode& entries = section["sectionNotes"];
    if (!ArrayOrMissing(entries)) return Error{"chart: \"sectionNotes\" of a section is not an array"};
    for (const JsonNode& entry : entries.Items()) {
      if (!entry.IsArray()) return Error{"chart: a note entry of a section is not an array"};
      BoxBaseData note;
      note.note_id = entry[1].AsInt();
      note.mustHitSection = record.mustHitSection;
      // In a marked section the flag reaches ids below 4 only: id 2 gets it, id 5 does not.
      note.skSection = note.note_id < 4 && record.skSection;
      // The count is tested because a missing fourth value would otherwise read as null and give
      // the tag "null". An entry of three values keeps the default tag.
      if (entry.Count() >= 4) note.note_tag = TagText(entry[3]);
      // Entries hold milliseconds and boxes hold seconds: 1500 becomes 1.5.
      note.length = entry[2].AsFloat() / 1000.0f;
      note.start_time = entry[0].AsFloat() / 1000.0f;
      note.bpm = pendingTempo;
      // Without a fifth value the pitch falls back to the note's id, whereas the compact layout
      // falls back to 0.
      note.midi = entry.Count() >= 5 ? entry[4].AsInt() : note.note_id;
      notes.push_back(std::move(note));
      // The change has been handed to this note, so the following ones must not repeat it.
      pendingTempo = -1;
    }
  }
  return notes;
}

}  // namespace tapline
