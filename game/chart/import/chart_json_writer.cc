/*
 * Renders a loaded chart as one JSON string and hands it to the file layer. The sections are
 * rendered once into a separate string, which BuildText then inserts twice: inside "song" and at
 * the top level. WriteChart builds the whole text before it writes, so a value that cannot be
 * converted is logged and the disk stays untouched. The writer holds the chart by reference, so
 * the chart must outlive it.
 */
#include "game/chart/import/chart_json_writer.h"

#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/formats/json_tree.h"
#include "engine/io/files.h"
#include "engine/text/culture.h"
#include "engine/text/number_format.h"

namespace tapline {

namespace {

using engine::Error;

// Going through a JSON node escapes quotes and backslashes in names and supplies the surrounding
// quotes, so callers add none.
void AppendString(std::string& out, std::string_view text) {
  out += engine::JsonNode::MakeText(std::string(text)).ToJsonText();
}

// Drops the fraction toward zero, 12.9 to 12 and -12.9 to -12. The range is tested before the cast
// because casting a double that does not fit is undefined; NaN passes both comparisons, hence the
// isfinite test.
engine::Result<int32_t> Truncated(double value, const char* what) {
  const double t = std::trunc(value);
  if (!std::isfinite(t) || t < INT32_MIN || t > INT32_MAX) {
    return Error{std::string(what) + " beyond 32 bits"};
  }
  return static_cast<int32_t>(t);
}

// Leaves the "sectionNotes" array and the section object open; the caller appends the notes, if
// any, and then "]}".
void AppendSectionHead(std::string& out, int32_t length, const Note& s) {
  out += "{\"lengthInSteps\":" + std::to_string(length) + ",\"bpm\":" + std::to_string(s.bpm) +
         ",\"changeBPM\":" + (s.changeBPM ? "true" : "false") +
         ",\"mustHitSection\":" + (s.mustHitSection ? "true" : "false") +
         ",\"typeOfSection\":" + std::to_string(s.typeOfSection) + ",\"sectionNotes\":[";
}

// A single in its shortest round-trip form, with ".0" when that form has no fraction.
std::string SpeedText(float speed) {
  std::string text = engine::NumberFormat::ToString(speed, engine::CultureInfo::Invariant());
  // A speed of 2 becomes "2.0", while 1.5 or a form with an exponent stays as it is.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

engine::Result<std::string> ChartJsonWriter::BuildText() const {
  const auto& sections = chart_.sections;
  if (sections.empty()) return Error{"the chart has no section"};
  const Note& first = sections.front();
  std::string notes = "[";
  // The leading section borrows the first section's tempo and flags. As it is always present,
  // every later section can start with a comma.
  AppendSectionHead(notes, 16, first);
  notes += "]}";
  for (const Note& section : sections) {
    auto length = Truncated(section.lengthInSteps, "a section length");
    if (!length) return Error{length.ErrorMessage()};
    notes += ',';
    AppendSectionHead(notes, length.Value(), section);
    bool comma = false;
    for (const SectionNoteEntry& entry : section.sectionNotes.notes) {
      auto time = Truncated(entry.time, "a note time");
      auto hold = Truncated(entry.length, "a note length");
      if (!time) return Error{time.ErrorMessage()};
      if (!hold) return Error{hold.ErrorMessage()};
      if (comma) notes += ',';
      comma = true;
      notes += '[' + std::to_string(time.Value()) + ',' + std::to_string(entry.noteId) + ',' +
               std::to_string(hold.Value()) + ']';
    }
    notes += "]}";
  }
  notes += ']';

  std::string out = "{\"song\":{\"song\":";
  AppendString(out, chart_.songName.value_or(""));
  out += ",\"player1\":";
  AppendString(out, chart_.player1.value_or(""));
  out += ",\"player2\":";
  AppendString(out, chart_.player2.value_or(""));
  out += std::string(",\"needsVoices\":") + (chart_.needsVoices ? "true" : "false");
  // Counts the record's own sections only: with 3 of them this says 3, while "notes" holds 4
  // entries.
  out += ",\"sectionLengths\":[],\"sections\":" + std::to_string(sections.size());
  out += ",\"notes\":" + notes;
  out += ",\"bpm\":" + std::to_string(first.bpm);
  out += ",\"speed\":" + SpeedText(chart_.speed);
  out += "},\"notes\":" + notes + "}";
  // The file holds no blank anywhere, names included.
  std::erase(out, ' ');
  return out;
}

void ChartJsonWriter::WriteChart(const std::string& path, const std::filesystem::path& root) const {
  auto text = BuildText();
  if (!text) {
    engine::Log::Error("chart " + path + ": " + text.ErrorMessage());
    return;
  }
  engine::Status written = engine::Files::WriteAllText(path, text.Value(), root);
  if (!written) engine::Log::Error("chart " + path + ": " + written.ErrorMessage());
}

}  // namespace tapline
