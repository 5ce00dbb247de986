/*
 * Turns chart JSON into timed event records appended to the caller's list. Both readers parse the
 * text, fetch a list under "song" and walk it two levels deep, converting millisecond times to
 * seconds. They differ in where the time sits: V1 has it in each entry, V2 has one time for a
 * whole group. Nothing is cleared or sorted, so new records follow whatever the list already held,
 * in chart order.
 */
#include "game/events/chart_event_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/formats/json_tree.h"

namespace tapline {
namespace {

using engine::JsonNode;

void LogSkipped(const char* source, const std::string& where, const char* why) {
  engine::Log::Error(std::string(source) + " chart events: " + where + " skipped: " + why);
}

std::optional<JsonNode> ParseChart(std::string_view text, const char* source) {
  engine::Result<JsonNode> parsed = JsonNode::Parse(text);
  if (parsed) return *parsed;
  engine::Log::Error(std::string(source) + " chart events: not JSON: " + parsed.ErrorMessage());
  return std::nullopt;
}

// The list at song/<key>; null when missing, or (logged) not a list.
const JsonNode* SongList(const JsonNode& root, const char* source, const char* key) {
  // The returned pointer leads into `root`, which must outlive it; the readers hold the parsed
  // tree in a local while they walk the list.
  const JsonNode& list = root["song"][key];
  if (list.IsNull()) return nullptr;
  if (list.IsArray()) return &list;
  LogSkipped(source, std::string("song.") + key, "not a list");
  return nullptr;
}

// Chart milliseconds as song seconds, when finite as a float.
std::optional<float> SecondsOf(const JsonNode& node) {
  // 1500 gives 1.5. A number too large for a float turns infinite and counts as no time, so its
  // element is skipped.
  const float seconds = static_cast<float>(node.AsNumber() / 1000);
  return std::isfinite(seconds) ? std::optional<float>(seconds) : std::nullopt;
}

std::string Position(const char* kind, size_t index) {
  return std::string(kind) + " " + std::to_string(index);
}

std::string WithoutQuotes(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  return text;
}

}  // namespace

void ChartEventReader::ReadV1(std::string_view text, bool tagFromValues, std::vector<NoteEventData>& out) {
  constexpr const char* kSource = "V1";
  const std::optional<JsonNode> root = ParseChart(text, kSource);
  const JsonNode* sections = root ? SongList(*root, kSource, "notes") : nullptr;
  if (!sections) return;
  for (size_t s = 0; s < sections->Count(); ++s) {
    const JsonNode& section = (*sections)[s];
    if (!section.IsObject()) {
      LogSkipped(kSource, Position("section", s), "not an object");
      continue;
    }
    const JsonNode& entries = section["sectionNotes"];
    if (!entries.IsNull() && !entries.IsArray()) {
      LogSkipped(kSource, Position("section", s) + " sectionNotes", "not a list");
      continue;
    }
    // The flag belongs to the section and is copied into the record of each of its entries.
    const bool side = section["mustHitSection"].AsBool();
    for (size_t e = 0; e < entries.Count(); ++e) {
      const JsonNode& entry = entries[e];
      const std::string where = Position("section", s) + " " + Position("entry", e);
      const std::optional<float> seconds = entry.IsArray() ? SecondsOf(entry[0]) : std::nullopt;
      if (!seconds) {
        LogSkipped(kSource, where, entry.IsArray() ? "time out of range" : "not a list");
        continue;
      }
      // Positions 1 to 5 are the id, the event name and three data values. In a section with the
      // flag set, [1500, -1, "Zoom", "2", "x", "y"] gives time 1.5, id -1, name Zoom and data 2, x
      // and y.
      NoteEventData::Fields fields{
          entry[1].AsInt(),  "",  entry[2].AsText(), entry[3].AsText(), entry[4].AsText(),
          entry[5].AsText(), side};
      // For that entry the joined tag is Zoom-2-x; the other form takes the JSON text of position
      // 2, quotes included, and strips them, leaving Zoom.
      fields.tag = tagFromValues ? entry[2].AsText() + "-" + entry[3].AsText() + "-" + entry[4].AsText()
                                 : WithoutQuotes(entry[2].ToJsonText());
      out.push_back(NoteEventData::Timed(std::move(fields), *seconds));
    }
  }
}

void ChartEventReader::ReadV2(std::string_view text, std::vector<NoteEventData>& out) {
  constexpr const char* kSource = "V2";
  const std::optional<JsonNode> root = ParseChart(text, kSource);
  const JsonNode* groups = root ? SongList(*root, kSource, "events") : nullptr;
  if (!groups) return;
  for (size_t g = 0; g < groups->Count(); ++g) {
    const JsonNode& group = (*groups)[g];
    const std::optional<float> seconds = group.IsArray() ? SecondsOf(group[0]) : std::nullopt;
    // `group[1]` is read only once `seconds` is set, which also proves that the group is an array.
    if (!seconds || !group[1].IsArray()) {
      LogSkipped(kSource, Position("group", g),
                 !group.IsArray() ? "not a list"
                 : !seconds       ? "time out of range"
                                  : "its events are not a list");
      continue;
    }
    const JsonNode& events = group[1];
    for (size_t e = 0; e < events.Count(); ++e) {
      const JsonNode& event = events[e];
      if (!event.IsArray()) {
        LogSkipped(kSource, Position("group", g) + " " + Position("event", e), "not a list");
        continue;
      }
      const std::string name = event[0].AsText();
      const std::string value1 = event[1].AsText();
      const std::string value2 = event[2].AsText();
      // The group [2000, [["Flash", "1", "red"]]] gives time 2, id -1, tag Flash-1-red and an
      // empty third value. A fourth element is kept as JSON text, so a string there keeps its
      // quotes.
      out.push_back(NoteEventData::Timed({-1, name + "-" + value1 + "-" + value2, name, value1, value2,
                                          event.Count() >= 4 ? event[3].ToJsonText() : "", true},
                                         *seconds));
    }
  }
}

}  // namespace tapline
