#include "game/chart/chart_format.h"

#include <array>
#include <map>
#include <optional>
#include <utility>

#include "engine/data/record_json.h"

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

const std::map<std::string, std::string, std::less<>>& KeyRenames() {
  static const auto renames = [] {
    std::map<std::string, std::string, std::less<>> map;
    for (const auto& [abbreviation, key] : kAbbreviations) map.emplace(abbreviation, key);
    return map;
  }();
  return renames;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  size_t start = 0;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start).append(to);
    start = at + from.size();
  }
  if (start == 0) return;
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

bool EndsToken(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == ',' || c == ':' ||
         c == '[' || c == ']' || c == '{' || c == '}' || c == '"';
}

// A sign, digits with at most one point, an optional exponent: a token the tree reads as a number.
bool LooksLikeNumber(std::string_view token) {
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
  if (digits == 0) return false;
  if (i == token.size()) return true;
  if (token[i] != 'e' && token[i] != 'E') return false;
  if (++i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  if (i == token.size()) return false;
  for (; i < token.size(); ++i)
    if (token[i] < '0' || token[i] > '9') return false;
  return true;
}

// Numbers are the one kind of bare value whose written form the tree does not keep, so the abbreviations
// they hold ("e1" of an exponent) are expanded in the text. Strings and keys are left to the tree.
std::optional<std::string> ExpandNumberTokens(std::string_view text) {
  std::optional<std::string> out;
  size_t copied = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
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
      out->append(text.substr(copied, i - copied)).append(ChartFormat::ExpandAbbreviations(token));
      copied = end;
    }
    i = end - 1;
  }
  if (out) out->append(text.substr(copied));
  return out;
}

std::string WithoutQuotes(std::string text) {
  std::erase(text, '"');
  return text;
}

bool ArrayOrMissing(const JsonNode& node) {
  return node.IsArray() || node.IsNull();
}

// A text value as the expanded file would hold it; other values as they are.
JsonNode CompactScalar(const JsonNode& value) {
  if (!value.IsText()) return value;
  return JsonNode::MakeText(ChartFormat::ExpandAbbreviations(value.AsText()));
}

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
  note.mustHitSection = ChartFormat::CompactBool(box["mustHitSection"]);
  note.note_tag = ChartFormat::CompactTagText(box["note_tag"]);
  note.length = ChartFormat::CompactFloat(box["length"]);
  note.start_time = ChartFormat::CompactFloat(box["start_time"]);
  const JsonNode& bpm = box["bpm"];
  note.bpm = bpm.IsNull() ? -1 : ChartFormat::CompactInt(bpm);
  const JsonNode& midi = box["midi"];
  note.midi = midi.IsNull() ? 0 : ChartFormat::CompactInt(midi);
  return note;
}

}  // namespace

bool ChartFormat::IsSectionLayout(std::string_view text) {
  return text.find("sectionNotes") != std::string_view::npos;
}

std::string ChartFormat::ExpandAbbreviations(std::string_view text) {
  std::string expanded(text);
  // Every abbreviation ends in "1".
  if (expanded.find('1') == std::string::npos) return expanded;
  for (const auto& [abbreviation, key] : kAbbreviations) ReplaceAll(expanded, abbreviation, key);
  return expanded;
}

engine::Result<JsonNode> ChartFormat::ParseCompact(std::string_view text) {
  const std::optional<std::string> expanded = ExpandNumberTokens(text);
  engine::Result<JsonNode> tree = JsonNode::Parse(expanded ? std::string_view(*expanded) : text);
  if (!tree) return Error{"chart: " + tree.ErrorMessage()};
  tree.Value().RenameKeys(KeyRenames());
  return tree;
}

std::string ChartFormat::TagText(const JsonNode& value) {
  return WithoutQuotes(value.ToJsonText());
}

std::string ChartFormat::CompactTagText(const JsonNode& value) {
  if (value.IsNull()) return {};
  return WithoutQuotes(ExpandAbbreviations(value.ToJsonText()));
}

bool ChartFormat::CompactBool(const JsonNode& value) {
  // Texts read as the tree reads them; numbers, arrays and objects are true whatever they hold.
  if (value.IsText() || value.IsBool() || value.IsNull()) return value.AsBool();
  return true;
}

float ChartFormat::CompactFloat(const JsonNode& value) {
  return CompactScalar(value).AsFloat();
}

int ChartFormat::CompactInt(const JsonNode& value) {
  return CompactScalar(value).AsInt();
}

engine::Result<std::vector<BoxBaseData>> ChartFormat::ReadCompactNotes(const JsonNode& root) {
  std::vector<BoxBaseData> notes;
  const JsonNode& track = root["track_1"];
  if (!ArrayOrMissing(track)) return Error{"chart: \"track_1\" is not an array"};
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
  const JsonNode& song = root["song"];
  nlohmann::json record = nlohmann::json::object();
  for (size_t i = 0; i < song.Count(); ++i) {
    const std::string& key = song.Keys()[i];
    const JsonNode& value = song[i];
    if (key != "notes" || !value.IsArray()) {
      record[key] = nlohmann::json(value.ToJson());
      continue;
    }
    nlohmann::json& sections = record[key] = nlohmann::json::array();
    for (const JsonNode& section : value.Items()) {
      if (!section.IsObject()) {
        sections.push_back(nlohmann::json(section.ToJson()));
        continue;
      }
      nlohmann::json& fields = sections.emplace_back(nlohmann::json::object());
      for (size_t j = 0; j < section.Count(); ++j)
        if (section.Keys()[j] != "sectionNotes")
          fields[section.Keys()[j]] = nlohmann::json(section[j].ToJson());
    }
  }
  engine::Result<LevelSong> read = engine::FromJson<LevelSong>(nlohmann::json{{"song", std::move(record)}});
  if (!read) return Error{"chart: " + read.ErrorMessage()};
  return read;
}

engine::Result<std::vector<BoxBaseData>> ChartFormat::ReadSectionNotes(const JsonNode& root,
                                                                       const Level& song) {
  std::vector<BoxBaseData> notes;
  const JsonNode& sections = root["song"]["notes"];
  if (!ArrayOrMissing(sections)) return Error{"chart: \"notes\" of the song is not an array"};
  if (sections.Count() != song.notes.size()) return Error{"chart: the sections do not match the song record"};
  int pendingTempo = -1;
  for (size_t i = 0; i < sections.Count(); ++i) {
    const JsonNode& section = sections[i];
    if (!section.IsObject()) return Error{"chart: a section of the song is not an object"};
    const Note& record = song.notes[i];
    if (record.changeBPM) pendingTempo = record.bpm;
    const JsonNode& entries = section["sectionNotes"];
    if (!ArrayOrMissing(entries)) return Error{"chart: \"sectionNotes\" of a section is not an array"};
    for (const JsonNode& entry : entries.Items()) {
      if (!entry.IsArray()) return Error{"chart: a note entry of a section is not an array"};
      BoxBaseData note;
      note.note_id = entry[1].AsInt();
      note.mustHitSection = record.mustHitSection;
      note.skSection = note.note_id < 4 && record.skSection;
      if (entry.Count() >= 4) note.note_tag = TagText(entry[3]);
      note.length = entry[2].AsFloat() / 1000.0f;
      note.start_time = entry[0].AsFloat() / 1000.0f;
      note.bpm = pendingTempo;
      note.midi = entry.Count() >= 5 ? entry[4].AsInt() : note.note_id;
      notes.push_back(std::move(note));
      pendingTempo = -1;
    }
  }
  return notes;
}

}  // namespace tapline
